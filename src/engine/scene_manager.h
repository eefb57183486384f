#pragma once
// Scenes by build index (0 title, 1 home, 2 realm), each made by a builder that fills a
// fresh scene root. Loading replaces the active scene's root: everything under it is torn
// down (on_disable, on_destroy); nodes kept across scenes live under the App's kept root
// and are not touched.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// The progress of an asynchronous load; done once the new scene is built.
struct SceneLoad {
    int index = -1;
    bool done = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(Node& scene_root)>;

    // Registers a scene under the next build index; returns that index.
    int add(std::string name, Builder builder);
    int count() const { return static_cast<int>(scenes_.size()); }
    int active_index() const { return active_; }
    const std::string& active_name() const;
    // Build index of a scene by name, or -1.
    int index_of(const std::string& name) const;

    // Starts loading; the switch happens at the start of the next frame. A second request
    // before then replaces the first (both report done once the last one is built).
    // Out-of-range indices return nullptr.
    std::shared_ptr<const SceneLoad> load_async(int index);
    std::shared_ptr<const SceneLoad> load_async(const std::string& name);
    // Loads at once (boot, tests). False for an unknown index.
    bool load_now(int index);

    // App: performs a requested load, if any.
    void process_pending();
    bool has_pending() const { return !pending_.empty(); }

  private:
    friend class App;
    explicit SceneManager(class App& app) : app_(app) {}

    struct Scene {
        std::string name;
        Builder build;
    };
    App& app_;
    std::vector<Scene> scenes_;
    int active_ = -1;
    std::vector<std::shared_ptr<SceneLoad>> pending_;  // the last one is loaded
};

}  // namespace engine
