#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/font_files.h"

namespace engine {
namespace {

// Where the page's data file unpacks the fonts it carries (packaging/web/web.cmake).
constexpr const char* kPackedFonts = "/fonts";

// The packed face whose family starts with `family`, looked up by SDL_ttf itself: a browser
// has no fontconfig.
std::optional<FontFile> locate(const std::string& family) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kPackedFonts, error))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        for (long index = 0, faces = 1; index < faces; ++index) {
            TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 16, index);
            if (!font) break;
            faces = TTF_FontFaces(font);
            const char* name = TTF_FontFaceFamilyName(font);
            const bool match = name && SDL_strncasecmp(name, family.c_str(), family.size()) == 0;
            TTF_CloseFont(font);
            if (match) return FontFile{file, index};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<FontFiles> find_font_files(const FontChoice& choice) {
    if (TTF_Init() != 0) {
        log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return std::nullopt;
    }
    std::optional<FontFile> title = locate(choice.title_family);
    std::optional<FontFile> body = locate(choice.body_family);
    TTF_Quit();
    if (!title && !body) {
        log::error("没有找到中文字体。No Chinese font was packed with the page (scripts/web)");
        return std::nullopt;
    }
    if (!title || !body)
        log::warning("only one Chinese font was packed (" + (title ? title : body)->file +
                     "); it serves titles and body text");
    return FontFiles{body ? *body : *title, title ? *title : *body};
}

}  // namespace engine
