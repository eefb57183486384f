#pragma once
// Pictures in memory: CPU-side RGBA8 pixels (read, write, bilinear sampling), uploaded
// lazily by the window backend. `version()` changes on every write so the backend knows
// to upload again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

class Texture {
  public:
    Texture(int width, int height, Color fill = Color::clear());
    // A picture whose pixels are made the first time they are read, by `make` (a texture of
    // the same size): a vector picture is often shown only at other sizes, so its own size
    // need never be rasterised.
    Texture(int width, int height, std::function<TextureRef()> make);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // Pixel (x, y) with y = 0 at the BOTTOM row, as the toolkit counts; clamped to the edge.
    Color pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    // Bilinear sample at normalised (u, v) in 0..1, v = 0 at the bottom.
    Color sample(float u, float v) const;
    // Raw RGBA8 rows, top row first (the order image files and SDL use).
    const std::vector<std::uint8_t>& rgba() const { return pixels(); }
    std::vector<std::uint8_t>& rgba_for_write() {
        pixels();
        ++version_;
        return rgba_;
    }
    std::uint64_t version() const { return version_; }

    // A vector picture remembers its file so it can be rasterised again at the size shown.
    const std::string& vector_source() const { return vector_source_; }
    void set_vector_source(std::string path) { vector_source_ = std::move(path); }

    // False for a picture made with `make` until something reads its pixels.
    bool pixels_made() const { return !deferred_ || made_flag_; }

    // Where the picture's rows (top row first) already lie, whole, in the window's texture
    // layout (engine/sdl/argb_pixels.h), in a file: a raster kept in the cache. A copy of the
    // whole picture reads them from there straight into its texture, so the picture's own
    // 2 MB need never be made. Empty file when there is none.
    struct KeptRows {
        std::string file;
        std::size_t offset = 0;
    };
    const KeptRows& kept_rows() const { return kept_rows_; }
    void set_kept_rows(KeptRows rows) { kept_rows_ = std::move(rows); }

    // True for the stand-in made when a picture file was missing or broken.
    bool placeholder() const {
        pixels();
        return placeholder_;
    }
    void set_placeholder(bool p) { placeholder_ = p; }

  private:
    const std::vector<std::uint8_t>& pixels() const;

    int width_, height_;
    mutable std::vector<std::uint8_t> rgba_;
    mutable std::function<TextureRef()> make_;
    bool deferred_ = false;
    mutable std::once_flag made_;
    mutable std::atomic<bool> made_flag_ = false;
    std::uint64_t version_ = 0;
    std::string name_;
    std::string vector_source_;
    KeptRows kept_rows_;
    mutable bool placeholder_ = false;
};

// Decodes a PNG or SVG file (SVG rasterised at `raster_width` × `raster_height`, or its
// own size when 0), cached by path and size. A missing or broken file gives a visible
// placeholder and one warning naming the file; never nullptr. Implemented by the
// picture decoder of the backend layer (SDL_image, which needs no window).
TextureRef load_texture(const std::string& path, int raster_width = 0, int raster_height = 0);

// A region of a texture shown as one picture.
struct Sprite {
    TextureRef texture;
    Rect rect;               // in texture pixels; empty = the whole texture
    Vec2 pivot{0.5f, 0.5f};  // normalised
    float pixels_per_unit = 100;
    Rect border;  // nine-slice insets in pixels (x left, y bottom, w right, h top)

    static std::shared_ptr<Sprite> whole(TextureRef texture);
    Vec2 size() const { return {rect.w, rect.h}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
