#include "engine/sdl/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log.h"

namespace engine {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, const FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& page : pages_)
        SDL_DestroyTexture(page.texture);
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(FontFace face, int pixel_size, char32_t c) {
    pixel_size = std::clamp(pixel_size, 1, 512);
    Group& group = groups_[(face == FontFace::title ? 4096 : 0) + pixel_size];
    if (auto found = group.glyphs.find(c); found != group.glyphs.end()) return found->second;

    Glyph glyph;
    FontLibrary::GlyphImage image = fonts_.render(face, pixel_size, c);
    if (image.surface) {
        ++rasterised_;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(image.surface);
        // One pixel of space around each glyph keeps filtered edges clean.
        if (argb && pack(group, argb->w + 2, argb->h + 2, glyph)) {
            glyph.x += 1, glyph.y += 1, glyph.w = argb->w, glyph.h = argb->h;
            glyph.left = image.left, glyph.top = image.top;
            const SDL_Rect at{glyph.x, glyph.y, glyph.w, glyph.h};
            SDL_UpdateTexture(glyph.page, &at, argb->pixels, argb->pitch);
        } else {
            glyph = {};
        }
        SDL_FreeSurface(argb);
    }
    return group.glyphs.emplace(c, glyph).first->second;
}

bool GlyphAtlas::pack(Group& group, int w, int h, Glyph& out) {
    if (w > kPageSize || h > kPageSize) return false;
    for (std::size_t p : group.pages)
        if (pack_into(pages_[p], w, h, out)) return true;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!texture) {
        log::warning(std::string("no room for text glyphs: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A new page starts fully transparent: the gaps between glyphs are sampled too.
    std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), kPageSize * 4);
    pages_.push_back({texture, {}, 0});
    group.pages.push_back(pages_.size() - 1);
    return pack_into(pages_.back(), w, h, out);
}

// Shelf packing: glyphs of one size are nearly the same height, so shelves fill well.
bool GlyphAtlas::pack_into(Page& page, int w, int h, Glyph& out) {
    for (Shelf& shelf : page.shelves)
        if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= kPageSize) {
            out.page = page.texture, out.x = shelf.x, out.y = shelf.y;
            shelf.x += w;
            return true;
        }
    if (page.used_height + h > kPageSize) return false;
    page.shelves.push_back({page.used_height, h, w});
    out.page = page.texture, out.x = 0, out.y = page.used_height;
    page.used_height += h;
    return true;
}

}  // namespace engine
