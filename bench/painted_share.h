#pragma once
// How much of the screen the window backend painted again for the App's last frame (1 =
// all of it), for the frame benchmarks' "painted" counter.
#include "engine/app.h"
#include "engine/sdl/draw_list_renderer.h"
#include "engine/sdl/window_backend.h"

inline double painted_share(engine::App& app) {
    const auto* window = dynamic_cast<const engine::WindowBackend*>(&app.backend());
    if (!window) return 0;
    const engine::Vec2 screen = window->screen_size();
    return static_cast<double>(window->painter().pixels_painted()) / (screen.x * screen.y);
}
