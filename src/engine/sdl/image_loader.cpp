// Picture decoding through SDL_image: PNG and SVG (nanosvg) into CPU-side RGBA8 textures.
// SDL_image needs no window, so the headless backend decodes pictures the same way.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

#include "engine/cache_files.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/sdl/argb_pixels.h"
#include "engine/sdl/image_library.h"
#include "engine/texture.h"

namespace engine {
namespace {

bool is_svg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

SDL_Surface* decode(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* surface = image_library::decode(file, is_svg(path), width, height);
    SDL_RWclose(file);
    return surface;
}

// Copies a decoded surface into a texture, top row first as the file has it.
TextureRef to_texture(SDL_Surface* decoded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    auto& out = texture->rgba_for_write();
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(out.data() + row * y, static_cast<const Uint8*>(rgba->pixels) + rgba->pitch * y,
                   row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

// Magenta and black squares: impossible to mistake for real art.
TextureRef placeholder(int width, int height) {
    const int w = width > 0 ? width : 64, h = height > 0 ? height : 64;
    const int cell = std::max(4, std::min(w, h) / 8);
    auto texture = std::make_shared<Texture>(w, h, Color::black());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x / cell + y / cell) % 2 == 0) texture->set_pixel(x, y, Color::hex(0xff00ff));
    texture->set_placeholder(true);
    return texture;
}

// The size an SVG declares in its <svg> tag (width and height in pixels), which is the
// size nanosvg gives it; nothing when the tag says it otherwise (units, percentages).
std::optional<std::pair<int, int>> declared_size(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string start(1024, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    const std::size_t open = start.find("<svg");
    const std::size_t close = start.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(start).substr(open, close - open);
    auto number = [&tag](std::string_view attribute) -> std::optional<int> {
        const std::size_t at = tag.find(attribute);
        if (at == std::string_view::npos || (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\n'))
            return std::nullopt;
        const std::size_t from = at + attribute.size();
        const std::size_t to = tag.find('"', from);
        if (to == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(from, to - from);
        if (value.ends_with("px")) value.remove_suffix(2);
        int n = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (error != std::errc() || end != value.data() + value.size() || n <= 0)
            return std::nullopt;
        return n;
    };
    const auto w = number("width=\""), h = number("height=\"");
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

// Pictures at their own size stay for the whole run. An SVG drawn again at the size it is
// shown stays only while something holds it, so a picture shown at many sizes over time
// (a growing pulse, a resized window) does not pile up copies.
struct Cache {
    using Key = std::tuple<std::string, int, int>;
    std::mutex mutex;
    std::map<Key, TextureRef> textures;
    std::map<Key, std::weak_ptr<Texture>> sized;
    std::mutex warned_mutex;  // apart: a deferred picture is decoded outside load_texture
    std::set<std::string> warned;

    TextureRef find(const Key& key) {
        if (auto found = textures.find(key); found != textures.end()) return found->second;
        if (auto found = sized.find(key); found != sized.end()) return found->second.lock();
        return nullptr;
    }
    void keep(Key key, const TextureRef& texture) {
        if (std::get<1>(key) == 0 && std::get<2>(key) == 0) {
            textures.emplace(std::move(key), texture);
            return;
        }
        std::erase_if(sized, [](const auto& entry) { return entry.second.expired(); });
        sized[std::move(key)] = texture;
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

namespace {

// Vector pictures are kept rasterised in the cache folder as raw pixels, named by a digest
// of the SVG's text, the size asked for and the rasteriser's version: a second start reads
// them instead of rasterising them again (2 MB for a background), and with nothing left to
// decode never opens SDL_image.

// From this size on a kept raster is drawn from its file.
constexpr long kKeptPixels = 256 * 256;
constexpr std::string_view kRasterMagic = "xuanming-argb-1\n";  // rows in argb_pixels.h

std::string raster_file(const std::string& svg, int width, int height) {
    SDL_version image{};
    SDL_IMAGE_VERSION(&image);
    const std::string maker = "nanosvg of SDL_image " + std::to_string(image.major) + "." +
                              std::to_string(image.minor) + "." + std::to_string(image.patch);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return paths::join(paths::join(paths::cache_dir(), "pictures"),
                       cache_files::digest({maker, size, svg}) + ".rgba");
}

constexpr std::size_t kRasterHeader = kRasterMagic.size() + 8;

// The size a kept raster declares, if the file is whole (its header and length agree).
std::optional<std::pair<int, int>> kept_size(std::ifstream& file) {
    if (!file) return std::nullopt;
    file.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(file.tellg());
    std::string header(kRasterHeader, '\0');
    file.seekg(0);
    if (!file.read(header.data(), static_cast<std::streamsize>(header.size())) ||
        !header.starts_with(kRasterMagic))
        return std::nullopt;
    std::uint32_t dims[2] = {0, 0};
    std::memcpy(dims, header.data() + kRasterMagic.size(), sizeof dims);
    const int w = static_cast<int>(dims[0]), h = static_cast<int>(dims[1]);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 ||
        size != kRasterHeader + std::size_t(w) * std::size_t(h) * 4)
        return std::nullopt;
    return std::pair{w, h};
}

// Read straight into the picture: no second copy of 2 MB on the way.
TextureRef read_raster(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const auto size = kept_size(file);
    if (!size) return nullptr;
    auto texture = std::make_shared<Texture>(size->first, size->second);
    auto& pixels = texture->rgba_for_write();
    if (!file.read(reinterpret_cast<char*>(pixels.data()),
                   static_cast<std::streamsize>(pixels.size())))
        return nullptr;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::uint32_t argb = 0;
        std::memcpy(&argb, pixels.data() + i, 4);
        rgba_of(argb, pixels.data() + i);
    }
    return texture;
}

// A kept raster whose pixels are read only if something asks for them: a picture of a
// panel not shown yet costs nothing, and a large one (a background) is drawn from the file
// (Texture::kept_rows). Should the file go meanwhile, the picture is rasterised again.
TextureRef kept_raster(const std::string& kept, const std::string& svg, int width, int height,
                       bool large) {
    std::ifstream file(kept, std::ios::binary);
    const auto size = kept_size(file);
    if (!size) return nullptr;
    auto texture = std::make_shared<Texture>(size->first, size->second, [=] {
        if (TextureRef read = read_raster(kept)) return read;
        SDL_Surface* decoded = decode(svg, width, height);
        TextureRef made = decoded ? to_texture(decoded) : nullptr;
        SDL_FreeSurface(decoded);
        return made;
    });
    if (large) texture->set_kept_rows({kept, kRasterHeader});
    return texture;
}

void keep_raster(const std::string& path, const Texture& texture) {
    std::string bytes(kRasterMagic);
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(texture.width()),
                                   static_cast<std::uint32_t>(texture.height())};
    bytes.append(reinterpret_cast<const char*>(size), sizeof size);
    const std::uint8_t* rgba = texture.rgba().data();
    for (std::size_t i = 0; i < texture.rgba().size(); i += 4) {
        const std::uint32_t argb = argb_of(rgba + i);
        bytes.append(reinterpret_cast<const char*>(&argb), sizeof argb);
    }
    cache_files::write(path, bytes);
}

// The picture at that size (its own when 0 × 0, `fallback` then being that size), or a
// placeholder of `fallback` size.
TextureRef decode_texture(const std::string& full, int raster_width, int raster_height,
                          int fallback_width, int fallback_height) {
    const bool large = static_cast<long>(fallback_width) * fallback_height >= kKeptPixels;
    std::string kept;
    if (is_svg(full))
        if (const auto svg = files::read_text(full)) {
            kept = raster_file(*svg, raster_width, raster_height);
            const std::string found = cache_files::readable(kept);
            if (TextureRef texture = kept_raster(found, full, raster_width, raster_height, large))
                return texture;
        }
    TextureRef texture;
    if (SDL_Surface* decoded = decode(full, raster_width, raster_height)) {
        texture = to_texture(decoded);
        SDL_FreeSurface(decoded);
    }
    if (texture && !kept.empty()) keep_raster(kept, *texture);
    if (!texture) {
        Cache& c = cache();
        std::lock_guard lock(c.warned_mutex);
        if (c.warned.insert(full).second)
            log::warning("picture missing or unreadable, showing a placeholder: " + full + " (" +
                         SDL_GetError() + ")");
        texture = placeholder(fallback_width, fallback_height);
    }
    return texture;
}

}  // namespace

TextureRef load_texture(const std::string& path, int raster_width, int raster_height) {
    const std::string full =
        !path.empty() && path[0] == '/' ? path : paths::join(paths::content(), path);
    const bool svg = is_svg(full);
    if (!svg) raster_width = raster_height = 0;  // bitmaps have one size
    Cache& c = cache();
    auto key = std::make_tuple(full, raster_width, raster_height);
    {
        std::lock_guard lock(c.mutex);
        if (auto found = c.find(key)) return found;
    }
    // Decoded without the lock: the renderer rasterises large pictures on threads of their
    // own, and the scene being built meanwhile loads its pictures.
    TextureRef texture;
    const auto size =
        svg && raster_width == 0 && raster_height == 0 ? declared_size(full) : std::nullopt;
    if (size) {
        // Rasterised at its own size only if something reads those pixels; the renderer
        // rasterises it at the size it is shown.
        // Plain names, not a structured binding: clang cannot capture those in a lambda.
        const int w = size->first, h = size->second;
        texture = std::make_shared<Texture>(
            w, h, [full, w, h] { return decode_texture(full, 0, 0, w, h); });
        texture->set_vector_source(full);
    } else {
        texture = decode_texture(full, raster_width, raster_height, raster_width, raster_height);
        // (A kept raster is no placeholder, and asking would read its pixels.)
        if (svg && (!texture->pixels_made() || !texture->placeholder()))
            texture->set_vector_source(full);
    }
    texture->set_name(path);
    std::lock_guard lock(c.mutex);
    if (auto found = c.find(key)) return found;  // made meanwhile by another thread
    c.keep(std::move(key), texture);
    return texture;
}

}  // namespace engine
