#pragma once
// Glyph pictures packed into atlas pages, one set of pages per face and pixel size: a
// glyph is rasterised once, the first time it is shown, and drawn from its page after.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/sdl/font_library.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class GlyphAtlas {
  public:
    GlyphAtlas(SDL_Renderer* renderer, const FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Glyph {
        SDL_Texture* page = nullptr;     // nullptr: nothing to draw (a space)
        int x = 0, y = 0, w = 0, h = 0;  // in the page, pixels
        int left = 0, top = 0;           // top-left from the pen on the baseline (y down)
    };
    const Glyph& glyph(FontFace face, int pixel_size, char32_t c);
    // Pictures made so far (each glyph counts once per face and size).
    long rasterised() const { return rasterised_; }
    // Side of a page in pixels.
    static constexpr int kPageSize = 1024;

  private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        SDL_Texture* texture;
        std::vector<Shelf> shelves;
        int used_height = 0;
    };
    struct Group {                       // one face and size
        std::vector<std::size_t> pages;  // into pages_
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    bool pack(Group& group, int w, int h, Glyph& out);
    bool pack_into(Page& page, int w, int h, Glyph& out);

    SDL_Renderer* renderer_;
    const FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::unordered_map<int, Group> groups_;  // key: face * 4096 + pixel size
    long rasterised_ = 0;
};

}  // namespace engine
