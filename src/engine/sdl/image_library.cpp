#include "engine/sdl/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"

namespace engine::image_library {
namespace {

struct Functions {
    decltype(&IMG_Load_RW) load = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) load_svg = nullptr;
    decltype(&IMG_SavePNG) save_png = nullptr;
    // One absent symbol disables everything: without save_png, decode() fails too.
    bool ok() const { return load && load_svg && save_png; }
};

#ifdef __EMSCRIPTEN__
// A browser has no libraries to open: SDL_image is linked in.
const Functions& functions() {
    static const Functions linked{&IMG_Load_RW, &IMG_LoadSizedSVG_RW, &IMG_SavePNG};
    return linked;
}
#else
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

template <typename F>
void find(void* library, F& function, const char* name) {
    function = library ? reinterpret_cast<F>(SDL_LoadFunction(library, name)) : nullptr;
}

// Opened once, by whichever thread asks first, and kept for the rest of the run. A
// missing or broken copy is told once; each picture then falls back as a broken file does.
const Functions& functions() {
    static const Functions loaded = [] {
        Functions f;
        void* library = SDL_LoadObject(kLibrary);
        find(library, f.load, "IMG_Load_RW");
        find(library, f.load_svg, "IMG_LoadSizedSVG_RW");
        find(library, f.save_png, "IMG_SavePNG");
        if (!f.ok())
            log::warning(std::string("pictures cannot be decoded nor screenshots written: ") +
                         kLibrary + " cannot be loaded (" + SDL_GetError() + ")");
        return f;
    }();
    return loaded;
}
#endif

bool missing() {
    if (functions().ok()) return false;
    SDL_SetError("the picture library cannot be loaded");
    return true;
}

}  // namespace

SDL_Surface* decode(SDL_RWops* file, bool svg, int width, int height) {
    if (missing()) return nullptr;
    // The 0 tells SDL_image not to close file, which stays the caller's to close.
    return svg ? functions().load_svg(file, width, height) : functions().load(file, 0);
}

bool save_png(SDL_Surface* surface, const std::string& path) {
    return !missing() && functions().save_png(surface, path.c_str()) == 0;
}

}  // namespace engine::image_library
