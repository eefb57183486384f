#pragma once
// The game's scenes by build index (shell/scene_ids.h): title, home (洞府), realm map
// (幻境). Each is described by a scene file under content/ui/scenes (layout, panels,
// toast, cover, music).
#include <string>
#include <vector>

namespace engine {
class App;
}

// Registers every element type the game's layouts may name.
void register_layout_types();
// Registers the scenes on an App (the game, and tests that boot the game).
void register_scenes(engine::App& app);
// Lets a gamepad move a focus over the controls, grid cells and items of every scene.
void add_gamepad_focus(engine::App& app);
// The scene files, relative to the content folder, by build index.
std::vector<std::string> scene_files();
