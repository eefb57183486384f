#include "engine/sdl/font_cache.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <system_error>

#include "engine/cache_files.h"
#include "engine/paths.h"

namespace engine::font_cache {
namespace {

// Changed with any change to what the files hold or how glyphs are rendered.
constexpr std::string_view kFormat = "fonts-1 light hinting, metrics at 64 px";

std::string stamp(const FaceFile& face) {
    std::error_code error;
    const auto size = std::filesystem::file_size(face.path, error);
    const auto time = std::filesystem::last_write_time(face.path, error);
    return face.path + "#" + std::to_string(face.index) + " " + std::to_string(error ? 0 : size) +
           " " +
           std::to_string(error ? 0 : static_cast<long long>(time.time_since_epoch().count()));
}

}  // namespace

std::string key(const FaceFile& body, const FaceFile& title) {
    // The version of the library loaded at run time, not of the headers compiled against.
    const SDL_version* ttf = TTF_Linked_Version();
    int major = 0, minor = 0, patch = 0;
    TTF_GetFreeTypeVersion(&major, &minor, &patch);
    const std::string versions = "SDL_ttf " + std::to_string(ttf->major) + "." +
                                 std::to_string(ttf->minor) + "." + std::to_string(ttf->patch) +
                                 ", FreeType " + std::to_string(major) + "." +
                                 std::to_string(minor) + "." + std::to_string(patch);
    return cache_files::digest({kFormat, versions, stamp(body), stamp(title)});
}

std::string path(const std::string& key, const std::string& name) {
    return paths::join(paths::join(paths::cache_dir(), "fonts"), key + "-" + name);
}

}  // namespace engine::font_cache
