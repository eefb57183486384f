#pragma once
// SDL_image, the one place the engine calls it: picture decoding and PNG writing. It is
// linked like the other SDL libraries, so packaging tools see it and its codecs.
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace engine::image_library {

// A PNG, or an SVG rasterised at width × height (0 × 0: its own size); nullptr with
// SDL_GetError() saying why.
SDL_Surface* decode(SDL_RWops* file, bool svg, int width, int height);
bool save_png(SDL_Surface* surface, const std::string& path);

}  // namespace engine::image_library
