#include "engine/sdl/window_placement.h"

#include <SDL.h>

#include "engine/stored_settings.h"

namespace engine {
namespace {

constexpr const char* kX = "window.x";
constexpr const char* kY = "window.y";
constexpr const char* kWidth = "window.width";
constexpr const char* kHeight = "window.height";
constexpr const char* kFullscreen = "window.fullscreen";

int read(const StoredSettings& settings, const char* key) {
    return static_cast<int>(settings.get_float(key));
}

}  // namespace

std::optional<WindowPlacement> remembered_placement(const StoredSettings& settings) {
    if (!settings.has(kWidth) || !settings.has(kHeight)) return std::nullopt;
    WindowPlacement placement{read(settings, kX), read(settings, kY), read(settings, kWidth),
                              read(settings, kHeight), settings.get_float(kFullscreen) != 0};
    if (placement.width <= 0 || placement.height <= 0) return std::nullopt;
    return placement;
}

void remember_placement(SDL_Window* window, StoredSettings& settings) {
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    settings.set_float(kFullscreen, fullscreen ? 1.0f : 0.0f);
    if (!fullscreen && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) {
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        settings.set_float(kX, static_cast<float>(x));
        settings.set_float(kY, static_cast<float>(y));
        settings.set_float(kWidth, static_cast<float>(width));
        settings.set_float(kHeight, static_cast<float>(height));
    }
    settings.flush();
}

bool on_a_display(const WindowPlacement& placement) {
    const SDL_Point centre{placement.x + placement.width / 2, placement.y + placement.height / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&centre, &bounds))
            return true;
    }
    return false;
}

}  // namespace engine
