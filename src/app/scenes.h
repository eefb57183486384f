#pragma once
// The game's three scenes by build index: 0 title, 1 home (洞府), 2 realm map (幻境). Each
// is described by a scene file under content/ui/scenes (layout, panels, toast, cover,
// music).
namespace engine {
class App;
}

// Registers the scenes on an App (the game, and tests that boot the game).
void register_scenes(engine::App& app);
