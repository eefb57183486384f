#pragma once
// SDL_image, opened the first time a picture must be decoded or a screenshot written: a
// start whose pictures all come from the cache folder never maps it and its codecs
// (libtiff, libwebp, libjpeg and theirs), about 0.7 MiB of the game's memory. The package
// names it among its dependencies, as packaging tools cannot see it.
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace engine::image_library {

// A PNG, or an SVG rasterised at width × height (0 × 0: its own size); nullptr with
// SDL_GetError() saying why (also when the library cannot be opened).
SDL_Surface* decode(SDL_RWops* file, bool svg, int width, int height);
bool save_png(SDL_Surface* surface, const std::string& path);

}  // namespace engine::image_library
