// Picture decoding through SDL_image: PNG and SVG (nanosvg) into CPU-side RGBA8 textures.
// SDL_image needs no window, so the headless backend decodes pictures the same way.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/texture.h"

namespace engine {
namespace {

bool is_svg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

SDL_Surface* decode(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* surface =
        is_svg(path) ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_Load_RW(file, 0);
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

// Pictures at their own size stay for the whole run. An SVG drawn again at the size it is
// shown stays only while something holds it, so a picture shown at many sizes over time
// (a growing pulse, a resized window) does not pile up copies.
struct Cache {
    using Key = std::tuple<std::string, int, int>;
    std::mutex mutex;
    std::map<Key, TextureRef> textures;
    std::map<Key, std::weak_ptr<Texture>> sized;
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

TextureRef load_texture(const std::string& path, int raster_width, int raster_height) {
    const std::string full =
        !path.empty() && path[0] == '/' ? path : paths::join(paths::content(), path);
    const bool svg = is_svg(full);
    if (!svg) raster_width = raster_height = 0;  // bitmaps have one size
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    auto key = std::make_tuple(full, raster_width, raster_height);
    if (auto found = c.find(key)) return found;

    TextureRef texture;
    if (SDL_Surface* decoded = decode(full, raster_width, raster_height)) {
        texture = to_texture(decoded);
        SDL_FreeSurface(decoded);
    }
    if (!texture) {
        if (c.warned.insert(full).second)
            log::warning("picture missing or unreadable, showing a placeholder: " + full + " (" +
                         SDL_GetError() + ")");
        texture = placeholder(raster_width, raster_height);
    } else if (svg) {
        texture->set_vector_source(full);
    }
    texture->set_name(path);
    c.keep(std::move(key), texture);
    return texture;
}

}  // namespace engine
