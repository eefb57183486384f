#pragma once
// What the fonts measured and rasterised, kept in the cache folder: a later start takes
// advances and glyph pictures from these files instead of FreeType, whose hinter sets itself
// up again for every face and size it meets (most of the first frame's text time). The
// files are named by a digest of both faces' files (path, size, time) and of SDL_ttf's and
// FreeType's versions, so another font or library simply names new files.
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::font_cache {

struct FaceFile {
    std::string path;
    long index = 0;
};

// The digest naming the files of this pair of faces (body, title).
std::string key(const FaceFile& body, const FaceFile& title);
// <cache_dir>/fonts/<key>-<name>
std::string path(const std::string& key, const std::string& name);

// Fields in the machine's own byte order: the files never leave it.
template <class T>
void put(std::string& out, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
template <class T>
bool take(std::string_view& in, T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (in.size() < sizeof value) return false;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

}  // namespace engine::font_cache
