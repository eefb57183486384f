#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/sdl/font_files.h"

namespace engine {
namespace {

// The installed font whose family starts with `family` (fontconfig's match always
// answers with something, so the family is checked).
std::optional<FontFile> locate(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (SDL_strncasecmp(reinterpret_cast<const char*>(name), family.c_str(), family.size()) !=
            0)
            continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = FontFile{reinterpret_cast<const char*>(file), index};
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
std::optional<FontFile> locate_chinese_substitute() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts) return std::nullopt;
    FcCharSet* needed = content_characters();
    std::optional<FontFile> best;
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
        best = FontFile{reinterpret_cast<const char*>(file), index};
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

std::optional<FontFiles> find_font_files(const FontChoice& choice) {
    if (!FcInit()) {
        log::error("fontconfig cannot start: no fonts can be found");
        return std::nullopt;
    }
    std::optional<FontFile> title = locate(choice.title_family);
    std::optional<FontFile> body = locate(choice.body_family);
    if (!title && !body) {
        body = locate_chinese_substitute();
        if (!body) {
            log::error(
                "没有找到中文字体。No Chinese font found: install the Debian packages "
                "fonts-arphic-ukai and fonts-wqy-microhei "
                "(sudo apt-get install fonts-arphic-ukai fonts-wqy-microhei)");
            return std::nullopt;
        }
        log::warning("neither AR PL UKai nor WenQuanYi Micro Hei is installed; the Chinese font " +
                     body->file + " serves titles and body text");
    } else if (!title || !body)
        log::warning("only one Chinese font found (" + (title ? title : body)->file +
                     "); it serves titles and body text. For both install fonts-arphic-ukai "
                     "and fonts-wqy-microhei");
    return FontFiles{body ? *body : *title, title ? *title : *body};
}

}  // namespace engine
