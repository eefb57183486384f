#include "engine/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/cache_files.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/font_files.h"

namespace engine {
namespace {

// Metrics are read at this size and scaled.
constexpr int kReferenceSize = 64;

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::find(const FontChoice& choice) {
    const std::optional<FontFiles> found = find_font_files(choice);
    if (!found) return nullptr;
    if (TTF_Init() != 0) {
        log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<FontLibrary> fonts(new FontLibrary);
    fonts->ttf_ready_ = true;
    const FontFile& b = found->body;
    const FontFile& t = found->title;
    fonts->faces_[0].file = b.file;
    fonts->faces_[0].index = b.index;
    fonts->faces_[1].file = t.file;
    fonts->faces_[1].index = t.index;
    for (int face = 0; face < 2; ++face)
        if (!fonts->font(face, kReferenceSize)) {
            log::error("the font " + fonts->faces_[face].file +
                       " cannot be opened: " + TTF_GetError());
            return nullptr;
        }
    log::info("fonts: body " + b.file + ", titles " + t.file);
    fonts->cache_key_ = font_cache::key({b.file, b.index}, {t.file, t.index});
    fonts->read_advances();
    return fonts;
}

namespace {
constexpr std::string_view kAdvancesMagic = "xuanming-advances-1\n";
}

// Per face: a count, then (character, advance per pixel of size) pairs.
void FontLibrary::read_advances() {
    const std::optional<std::string> bytes =
        files::read_text(cache_files::readable(font_cache::path(cache_key_, "advances")));
    if (!bytes || !bytes->starts_with(kAdvancesMagic)) return;
    std::string_view in = std::string_view(*bytes).substr(kAdvancesMagic.size());
    std::unordered_map<char32_t, float> read[2];
    for (auto& advances : read) {
        std::uint32_t count = 0;
        if (!font_cache::take(in, count) || in.size() < count * 8ull) return;  // damaged
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t c = 0;
            float advance = 0;
            font_cache::take(in, c);
            font_cache::take(in, advance);
            advances.emplace(static_cast<char32_t>(c), advance);
        }
    }
    for (int face = 0; face < 2; ++face)
        faces_[face].advances = std::move(read[face]);
}

// Writes body then title, the order in which read_advances takes them back.
void FontLibrary::keep_advances() const {
    std::string out(kAdvancesMagic);
    for (const Face& face : faces_) {
        font_cache::put(out, static_cast<std::uint32_t>(face.advances.size()));
        for (const auto& [c, advance] : face.advances) {
            font_cache::put(out, static_cast<std::uint32_t>(c));
            font_cache::put(out, advance);
        }
    }
    cache_files::write(font_cache::path(cache_key_, "advances"), out);
}

// Fonts have to be closed before TTF_Quit shuts the library down.
FontLibrary::~FontLibrary() {
    if (advances_added_) keep_advances();
    for (Face& face : faces_)
        for (auto& [size, font] : face.sizes)
            TTF_CloseFont(font);
    if (ttf_ready_) TTF_Quit();
}

_TTF_Font* FontLibrary::font(int face, int pixel_size) const {
    pixel_size = std::clamp(pixel_size, 1, 1024);
    const Face& f = faces_[face];
    if (auto found = f.sizes.find(pixel_size); found != f.sizes.end()) return found->second;
    TTF_Font* opened = TTF_OpenFontIndex(f.file.c_str(), pixel_size, f.index);
    if (opened) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    // A failed open is stored as nullptr as well, so that size is not tried again.
    f.sizes[pixel_size] = opened;
    return opened;
}

// If neither face has the character, the asked one is returned and its own substitute for a
// missing glyph applies.
int FontLibrary::face_for(FontFace face, char32_t c) const {
    const int asked = index(face);
    if (TTF_GlyphIsProvided32(font(asked, kReferenceSize), c)) return asked;
    const int other = 1 - asked;
    return TTF_GlyphIsProvided32(font(other, kReferenceSize), c) ? other : asked;
}

float FontLibrary::advance(FontFace face, char32_t c, float size) const {
    const Face& f = faces_[index(face)];
    auto found = f.advances.find(c);
    if (found == f.advances.end()) {
        int advance = 0;
        if (TTF_GlyphMetrics32(font(face_for(face, c), kReferenceSize), c, nullptr, nullptr,
                               nullptr, nullptr, &advance) != 0)
            advance = 0;
        // Stored under the asked face even when the other one supplied the glyph. An advance of 48
        // at 64 pixels is kept as 0.75 and gives 15 at size 20. A failed measurement is kept as 0.
        found = f.advances.emplace(c, static_cast<float>(advance) / kReferenceSize).first;
        advances_added_ = true;
    }
    return found->second * size;
}

float FontLibrary::line_height(FontFace face, float size) const {
    return static_cast<float>(TTF_FontLineSkip(font(index(face), kReferenceSize))) * size /
           kReferenceSize;
}

float FontLibrary::ascent(FontFace face, float size) const {
    return static_cast<float>(TTF_FontAscent(font(index(face), kReferenceSize))) * size /
           kReferenceSize;
}

// The offsets come from the glyph's box, where y points up. With min_x = -2 the picture starts 2
// pixels left of the pen; with min_x = 3 it starts at the pen, the gap being part of the picture.
// With an ascent of 20 and max_y = 22, top is -22.
FontLibrary::GlyphImage FontLibrary::render(FontFace face, int pixel_size, char32_t c) const {
    TTF_Font* f = font(face_for(face, c), pixel_size);
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    // An empty box, as for a space, yields no surface.
    if (!f || TTF_GlyphMetrics32(f, c, &min_x, &max_x, &min_y, &max_y, nullptr) != 0 ||
        max_x <= min_x || max_y <= min_y)
        return {};
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    // SDL_ttf puts the pen at the picture's left edge, or further right by the part of
    // the glyph that reaches left of it; the baseline lies `ascent` below the top, or
    // lower by what rises above the ascent.
    return {surface, std::min(0, min_x), -std::max(TTF_FontAscent(f), max_y)};
}

}  // namespace engine
