#include "engine/sdl/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::image_library {

SDL_Surface* decode(SDL_RWops* file, bool svg, int width, int height) {
    return svg ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_Load_RW(file, 0);
}

bool save_png(SDL_Surface* surface, const std::string& path) {
    return IMG_SavePNG(surface, path.c_str()) == 0;
}

}  // namespace engine::image_library
