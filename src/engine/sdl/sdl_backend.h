#pragma once
// The window backend: SDL2 window and renderer, SDL_ttf text, SDL_image pictures,
// sound through an SDL audio device, mouse/touch/keyboard input. Nothing of SDL shows through this
// header.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/math.h"

namespace engine {

struct WindowOptions {
    std::string title = "玄溟行记";
    int width = 540;  // window size in screen points, portrait
    int height = 960;
    bool offscreen = false;  // SDL's offscreen video driver: no display needed (screenshots)
    // Offscreen, pace by the wall clock as a window does instead of stepping by the App's
    // fixed delta (what the idle benchmark measures).
    bool real_clock = false;
    // Runs just before the renderer is made, and with it the window's frame (2 MB written
    // at once): a start that loads meanwhile gives back there what its loading freed, so
    // the two never add up.
    std::function<void()> before_drawing;
};

// Why a window could not be opened.
enum class WindowFailure { none, no_display, no_font, other };

// Opens the window; on failure returns nullptr after logging why, and says why in `why`.
std::unique_ptr<Backend> make_window_backend(const WindowOptions& options,
                                             WindowFailure* why = nullptr);

// A message box on the desktop for a start that cannot go on (it needs no window of the
// game's). Does nothing where no box can be shown.
void show_error_box(const std::string& title, const std::string& text);
// A box asking the player before the game goes on or ends, with the buttons in order (the
// first is chosen by Enter, the last by Escape): the index of the one pressed, -1 when
// the box was closed, nothing where no box can be shown.
std::optional<int> ask_in_message_box(const std::string& title, const std::string& text,
                                      const std::vector<std::string>& buttons);

// The window size that fits `room` (the desktop's usable area): `wanted` itself when it
// fits, else scaled down keeping its shape, so no part of the portrait screen lies off
// the desktop. Never below 1 × 1.
Vec2 fit_window(Vec2 wanted, Vec2 room);

// Writes the last rendered frame of a window backend to a PNG; false on failure.
bool save_screenshot(Backend& backend, const std::string& png_path);

}  // namespace engine
