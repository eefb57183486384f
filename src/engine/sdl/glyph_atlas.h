#pragma once
// Glyph coverage bitmaps packed in memory, one atlas per face and pixel size: a glyph is
// rasterised once, the first time it is shown, and composed into text pictures from
// here after. Each atlas is kept in the cache folder (font_cache.h), so a later start reads
// the glyphs it has shown before instead of rasterising them again.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/font_library.h"

namespace engine {

class GlyphAtlas {
  public:
    explicit GlyphAtlas(const FontLibrary& fonts) : fonts_(fonts) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Glyph {
        int w = 0, h = 0;        // 0: nothing to draw (a space)
        int left = 0, top = 0;   // top-left from the pen on the baseline (y down)
        std::size_t offset = 0;  // into the atlas's coverage
        bool used = false;       // shown in this run (one read from the cache may not be)
    };
    struct Atlas {
        std::vector<std::uint8_t> coverage;  // every glyph's rows, one after another
        std::unordered_map<char32_t, Glyph> glyphs;
        bool rasterised = false;  // something new to keep in the cache
    };

    // The glyph and the atlas holding its coverage (row by row, top first, w per row).
    const Glyph& glyph(FontFace face, int pixel_size, char32_t c);
    const std::uint8_t* coverage(FontFace face, int pixel_size, const Glyph& glyph);
    // Glyphs shown so far, rasterised or read from the cache (each character counts once
    // per face and size).
    long rasterised() const { return rasterised_; }

  private:
    Atlas& atlas(FontFace face, int pixel_size);
    std::string file(int key) const;
    void read(int key, Atlas& atlas) const;
    void keep(int key, const Atlas& atlas) const;

    const FontLibrary& fonts_;
    std::unordered_map<int, Atlas> atlases_;  // key: face * 4096 + pixel size
    long rasterised_ = 0;
};

}  // namespace engine
