/*
 * Keeps scenes in the order they were added and replaces the app's scene root when one is loaded.
 * load_async only queues a request, while load_now switches at once. process_pending builds the
 * last request queued and then marks all the queued handles done.
 */
#include "engine/scene_manager.h"

#include "engine/app.h"
#include "engine/log.h"

namespace engine {

int SceneManager::add(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return count() - 1;
}

const std::string& SceneManager::active_name() const {
    static const std::string none;
    return active_ >= 0 ? scenes_[static_cast<std::size_t>(active_)].name : none;
}

int SceneManager::index_of(const std::string& name) const {
    for (int i = 0; i < count(); ++i)
        if (scenes_[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

std::shared_ptr<const SceneLoad> SceneManager::load_async(int index) {
    if (index < 0 || index >= count()) {
        log::error("scene index out of range: " + std::to_string(index));
        return nullptr;
    }
    pending_.push_back(std::make_shared<SceneLoad>(SceneLoad{index, false}));
    return pending_.back();
}

std::shared_ptr<const SceneLoad> SceneManager::load_async(const std::string& name) {
    // An unknown name becomes -1, which the index overload logs and rejects.
    return load_async(index_of(name));
}

bool SceneManager::load_now(int index) {
    if (index < 0 || index >= count()) {
        log::error("scene index out of range: " + std::to_string(index));
        return false;
    }
    auto& scene = scenes_[static_cast<std::size_t>(index)];
    auto root = std::make_unique<Node>(scene.name);
    // Set before the builder runs, so code called from it already sees the new index.
    active_ = index;
    app_.replace_scene_root(std::move(root));
    if (scene.build) scene.build(app_.scene_root());
    return true;
}

void SceneManager::process_pending() {
    if (pending_.empty()) return;
    // Taken out first, so a load requested while building waits for the next call.
    auto loads = std::move(pending_);
    pending_.clear();
    load_now(loads.back()->index);
    for (auto& load : loads)
        load->done = true;
}

}  // namespace engine
