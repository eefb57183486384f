#include "engine/sdl/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

GlyphAtlas::Atlas& GlyphAtlas::atlas(FontFace face, int pixel_size) {
    return atlases_[(face == FontFace::title ? 4096 : 0) + std::clamp(pixel_size, 1, 1024)];
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(FontFace face, int pixel_size, char32_t c) {
    Atlas& a = atlas(face, pixel_size);
    if (auto found = a.glyphs.find(c); found != a.glyphs.end()) return found->second;
    Glyph glyph;
    const FontLibrary::GlyphImage image = fonts_.render(face, std::clamp(pixel_size, 1, 1024), c);
    if (image.surface) {
        ++rasterised_;
        if (SDL_Surface* argb =
                SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            glyph = {argb->w, argb->h, image.left, image.top, a.coverage.size()};
            a.coverage.resize(a.coverage.size() + static_cast<std::size_t>(argb->w * argb->h));
            std::uint8_t* out = a.coverage.data() + glyph.offset;
            for (int y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x)
                    *out++ = static_cast<std::uint8_t>(row[x] >> 24);
            }
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(image.surface);
    }
    return a.glyphs.emplace(c, glyph).first->second;
}

const std::uint8_t* GlyphAtlas::coverage(FontFace face, int pixel_size, const Glyph& glyph) {
    return atlas(face, pixel_size).coverage.data() + glyph.offset;
}

}  // namespace engine
