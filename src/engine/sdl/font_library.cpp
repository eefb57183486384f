#include "engine/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/cache_files.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/sdl/font_cache.h"

namespace engine {
namespace {

// Metrics are read at this size and scaled.
constexpr int kReferenceSize = 64;

struct FoundFont {
    std::string file;
    long index = 0;
};

// The installed font whose family starts with `family` (fontconfig's match always
// answers with something, so the family is checked).
std::optional<FoundFont> locate(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FoundFont> found;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (SDL_strncasecmp(reinterpret_cast<const char*>(name), family.c_str(), family.size()) !=
            0)
            continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = FoundFont{reinterpret_cast<const char*>(file), index};
        }
        break;
    }
    FcPatternDestroy(match);
    return found;
}

// Every character beyond ASCII that the content's texts use, read from its JSON files.
FcCharSet* content_characters() {
    FcCharSet* characters = FcCharSetCreate();
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(paths::content(), error)) {
        if (entry.path().extension() != ".json") continue;
        const std::optional<std::string> text = files::read_text(entry.path().string());
        if (!text) continue;
        const auto* bytes = reinterpret_cast<const FcChar8*>(text->data());
        for (int at = 0, size = static_cast<int>(text->size()); at < size;) {
            FcChar32 c = 0;
            const int length = FcUtf8ToUcs4(bytes + at, &c, size - at);
            if (length <= 0) break;  // not UTF-8: the content check reports it
            if (c >= 0x80) FcCharSetAddChar(characters, c);
            at += length;
        }
    }
    return characters;
}

// With neither of the game's faces installed: fontconfig's best font for simplified
// Chinese that draws every character the content uses (else the one missing fewest).
std::optional<FoundFont> locate_chinese_substitute() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts) return std::nullopt;
    FcCharSet* needed = content_characters();
    std::optional<FoundFont> best;
    FcChar32 best_missing = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcLangSet* languages = nullptr;
        FcCharSet* drawn = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch ||
            FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("zh-cn")) ==
                FcLangDifferentLang ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &drawn) != FcResultMatch ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const FcChar32 missing = FcCharSetSubtractCount(needed, drawn);
        if (best && missing >= best_missing) continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        best = FoundFont{reinterpret_cast<const char*>(file), index};
        best_missing = missing;
        if (missing == 0) break;
    }
    FcCharSetDestroy(needed);
    FcFontSetDestroy(fonts);
    if (best && best_missing > 0)
        log::warning("the Chinese font " + best->file + " lacks " + std::to_string(best_missing) +
                     " characters the game shows");
    return best;
}

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::find(const FontChoice& choice) {
    if (!FcInit()) {
        log::error("fontconfig cannot start: no fonts can be found");
        return nullptr;
    }
    std::optional<FoundFont> title = locate(choice.title_family);
    std::optional<FoundFont> body = locate(choice.body_family);
    if (!title && !body) {
        body = locate_chinese_substitute();
        if (!body) {
            log::error(
                "没有找到中文字体。No Chinese font found: install the Debian packages "
                "fonts-arphic-ukai and fonts-wqy-microhei "
                "(sudo apt-get install fonts-arphic-ukai fonts-wqy-microhei)");
            return nullptr;
        }
        log::warning("neither AR PL UKai nor WenQuanYi Micro Hei is installed; the Chinese font " +
                     body->file + " serves titles and body text");
    } else if (!title || !body)
        log::warning("only one Chinese font found (" + (title ? title : body)->file +
                     "); it serves titles and body text. For both install fonts-arphic-ukai "
                     "and fonts-wqy-microhei");
    if (TTF_Init() != 0) {
        log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<FontLibrary> fonts(new FontLibrary);
    fonts->ttf_ready_ = true;
    const FoundFont& b = body ? *body : *title;
    const FoundFont& t = title ? *title : *body;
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
        files::read_text(font_cache::path(cache_key_, "advances"));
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
    f.sizes[pixel_size] = opened;
    return opened;
}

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

FontLibrary::GlyphImage FontLibrary::render(FontFace face, int pixel_size, char32_t c) const {
    TTF_Font* f = font(face_for(face, c), pixel_size);
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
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
