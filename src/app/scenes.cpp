#include "app/scenes.h"

#include "engine/app.h"

void register_scenes(engine::App& app) {
    auto& scenes = app.scenes();
    scenes.add("MainScene", [](engine::Node& root) { root.add_child<engine::Node>("title"); });
    scenes.add("GameMain", [](engine::Node& root) { root.add_child<engine::Node>("home"); });
    scenes.add("幻境", [](engine::Node& root) { root.add_child<engine::Node>("realm"); });
}
