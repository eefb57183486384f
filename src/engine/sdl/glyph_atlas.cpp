#include "engine/sdl/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/cache_files.h"
#include "engine/files.h"
#include "engine/sdl/font_cache.h"

namespace engine {
namespace {

// Larger than the greatest clamped size, 1024, so key % kTitleKey gives the size back: title at 32
// is key 4128, and 4128 % 4096 is 32.
constexpr int kTitleKey = 4096;
constexpr std::string_view kGlyphsMagic = "xuanming-glyphs-1\n";

}  // namespace

// The font library must outlive this object, because keep() reaches fonts_ through file().
GlyphAtlas::~GlyphAtlas() {
    for (const auto& [key, atlas] : atlases_)
        if (atlas.rasterised) keep(key, atlas);
}

GlyphAtlas::Atlas& GlyphAtlas::atlas(FontFace face, int pixel_size) {
    const int key = (face == FontFace::title ? kTitleKey : 0) + std::clamp(pixel_size, 1, 1024);
    auto [found, fresh] = atlases_.try_emplace(key);
    if (fresh) read(key, found->second);
    return found->second;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(FontFace face, int pixel_size, char32_t c) {
    Atlas& a = atlas(face, pixel_size);
    if (auto found = a.glyphs.find(c); found != a.glyphs.end()) {
        // Glyphs read from the cache arrive with used false, so they count at their first request
        // in this run.
        if (!found->second.used) ++rasterised_;
        found->second.used = true;
        return found->second;
    }
    // Stored even when no surface comes back: the 0 × 0 entry stops the character being rendered
    // again.
    Glyph glyph;
    glyph.used = true;
    ++rasterised_;
    a.rasterised = true;
    const FontLibrary::GlyphImage image = fonts_.render(face, std::clamp(pixel_size, 1, 1024), c);
    if (image.surface) {
        if (SDL_Surface* argb =
                SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            // The offset is taken before the array grows: with 300 bytes held, a 10 × 12 glyph
            // gets offset 300 and the array ends at 420.
            glyph = {argb->w, argb->h, image.left, image.top, a.coverage.size(), true};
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

std::string GlyphAtlas::file(int key) const {
    const std::string face = key >= kTitleKey ? "title" : "body";
    return font_cache::path(fonts_.cache_key(),
                            "glyphs-" + face + "-" + std::to_string(key % kTitleKey));
}

// A count, the glyphs (character, w, h, left, top, offset), then the coverage they share.
// A damaged file is left unread: its glyphs are rasterised again.
void GlyphAtlas::read(int key, Atlas& atlas) const {
    const std::optional<std::string> bytes = files::read_text(cache_files::readable(file(key)));
    if (!bytes || !bytes->starts_with(kGlyphsMagic)) return;
    std::string_view in = std::string_view(*bytes).substr(kGlyphsMagic.size());
    std::uint32_t count = 0;
    if (!font_cache::take(in, count) || in.size() < count * 24ull) return;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::string_view coverage = in.substr(count * 24ull);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t c = 0;
        std::int32_t w = 0, h = 0, left = 0, top = 0;
        std::uint32_t offset = 0;
        font_cache::take(in, c), font_cache::take(in, w), font_cache::take(in, h);
        font_cache::take(in, left), font_cache::take(in, top), font_cache::take(in, offset);
        if (w < 0 || h < 0 || w > 4096 || h > 4096 ||
            offset + std::uint64_t(w) * std::uint64_t(h) > coverage.size())
            return;
        glyphs.emplace(static_cast<char32_t>(c), Glyph{w, h, left, top, offset, false});
    }
    atlas.glyphs = std::move(glyphs);
    atlas.coverage.assign(coverage.begin(), coverage.end());
}

void GlyphAtlas::keep(int key, const Atlas& atlas) const {
    std::string out(kGlyphsMagic);
    font_cache::put(out, static_cast<std::uint32_t>(atlas.glyphs.size()));
    // Map order need not match the coverage order, because each record carries its own offset.
    for (const auto& [c, g] : atlas.glyphs) {
        font_cache::put(out, static_cast<std::uint32_t>(c));
        font_cache::put(out, static_cast<std::int32_t>(g.w));
        font_cache::put(out, static_cast<std::int32_t>(g.h));
        font_cache::put(out, static_cast<std::int32_t>(g.left));
        font_cache::put(out, static_cast<std::int32_t>(g.top));
        font_cache::put(out, static_cast<std::uint32_t>(g.offset));
    }
    out.append(atlas.coverage.begin(), atlas.coverage.end());
    cache_files::write(file(key), out);
}

}  // namespace engine
