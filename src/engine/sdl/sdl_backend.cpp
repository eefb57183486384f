#include "engine/sdl/sdl_backend.h"

#include "engine/log.h"

namespace engine {

std::unique_ptr<Backend> make_window_backend(const WindowOptions&) {
    log::error("the window backend is not built yet; run with --headless");
    return nullptr;
}

bool save_screenshot(Backend&, const std::string&) { return false; }

}  // namespace engine
