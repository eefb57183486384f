#pragma once
// The frame loop. Each frame: poll input → apply a pending scene load → update active
// nodes in tree order (kept nodes first) → advance routines → apply deferred destroys →
// render. Tests drive it with step(dt) on a virtual clock; headless runs use a fixed
// delta, so a seed plus recorded input replays exactly.
#include <functional>
#include <memory>

#include "engine/backend.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene_manager.h"

namespace engine {

class Audio;

class App {
  public:
    // Without a backend the App runs headless.
    explicit App(std::unique_ptr<Backend> backend = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The App being run (the last one made that still lives), or nullptr.
    static App* current();

    Backend& backend() { return *backend_; }
    Audio& audio();
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Node& kept_root() { return *kept_root_; }
    Node& scene_root() { return *scene_root_; }

    // One frame advancing the game by dt seconds.
    void step(float dt);
    // Runs frames until quit (or `frames` frames when positive). Real-time backends pace
    // to the target frame rate; headless ones step by `fixed_delta`. Returns the exit code.
    int run(long frames = -1);
    void quit(int exit_code = 0);
    bool quitting() const { return quitting_; }
    // The player asked to close the game (the window's close, a stop signal). The handler,
    // when set, may take the request (to ask the player first) by returning true;
    // otherwise the game quits.
    using QuitHandler = std::function<bool()>;
    void set_quit_handler(QuitHandler handler) { quit_handler_ = std::move(handler); }
    void request_quit();

    float fixed_delta() const { return fixed_delta_; }
    void set_fixed_delta(float dt) { fixed_delta_ = dt; }

    // Time state (read through engine::Time).
    float delta() const { return delta_; }
    double since_start() const { return since_start_; }
    long frame_count() const { return frame_count_; }
    int target_frame_rate() const { return target_fps_; }
    // The rate a real-time run draws at while something moves: the target, but no more
    // than the display shows.
    int frame_rate() const;
    void set_target_frame_rate(int fps) { target_fps_ = fps; }
    bool vsync() const { return vsync_; }
    void set_vsync(bool on) { vsync_ = on; }

  private:
    friend class SceneManager;
    void replace_scene_root(std::unique_ptr<Node> root);
    double pace(double next_frame);
    bool still() const;

    App* previous_;
    std::unique_ptr<Backend> backend_;
    Input input_;
    SceneManager scenes_{*this};
    std::unique_ptr<Node> kept_root_;
    std::unique_ptr<Node> scene_root_;
    float fixed_delta_ = 1.0f / 60.0f;
    float delta_ = 0;
    double since_start_ = 0;
    long frame_count_ = 0;
    int target_fps_ = 120;
    bool vsync_ = false;
    bool quitting_ = false;
    int exit_code_ = 0;
    QuitHandler quit_handler_;
};

}  // namespace engine
