#pragma once
// Where the window was when the player last closed the game — its size, its position and
// whether it filled the screen — kept in the stored settings so the next start opens it
// the same way. A position no display shows any more is dropped (the window centres).
#include <optional>

struct SDL_Window;

namespace engine {

class StoredSettings;

struct WindowPlacement {
    int x = 0, y = 0;  // desktop coordinates of the top-left corner
    int width = 0, height = 0;
    bool fullscreen = false;
};

// What was remembered; nullopt when nothing (or nothing usable) was.
std::optional<WindowPlacement> remembered_placement(const StoredSettings& settings);
// Keeps the window's placement; while it fills the screen only that is noted, so leaving
// fullscreen next time returns to the size it had before.
void remember_placement(SDL_Window* window, StoredSettings& settings);
// True when some display shows the window's centre.
bool on_a_display(const WindowPlacement& placement);

}  // namespace engine
