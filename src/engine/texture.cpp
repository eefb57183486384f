/*
 * Keeps pixels as RGBA8 bytes, top row first, while pixel coordinates count from the bottom, so
 * reads and writes by coordinate flip y. A texture built with a maker function starts without
 * bytes; the accessors here go through pixels(), which runs the maker once and keeps its result.
 * Sampling is built on pixel() and inherits its clamping.
 */
#include "engine/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    const std::size_t bytes =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    const std::uint8_t c[4] = {to_byte(fill.r), to_byte(fill.g), to_byte(fill.b), to_byte(fill.a)};
    if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) {  // clear or white: one byte value
        rgba_.assign(bytes, c[0]);
        return;
    }
    rgba_.resize(bytes);
    for (std::size_t i = 0; i < rgba_.size(); ++i)
        rgba_[i] = c[i % 4];
}

Texture::Texture(int width, int height, std::function<TextureRef()> make)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      make_(std::move(make)),
      deferred_(true) {}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (deferred_)
        std::call_once(made_, [this] {
            // A null result or one of another size is replaced by transparent black and marked as
            // a placeholder, so rgba_ always holds width × height × 4 bytes, which the index sums
            // in pixel and set_pixel rely on.
            const TextureRef made = make_();
            if (made && made->width() == width_ && made->height() == height_) {
                rgba_ = made->rgba();
                placeholder_ = made->placeholder();
            } else {
                rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
                placeholder_ = true;
            }
            // Dropping the maker frees whatever it captured. The flag is set last, so
            // pixels_made() turns true only once the bytes are in place.
            make_ = nullptr;
            made_flag_ = true;
        });
    return rgba_;
}

Color Texture::pixel(int x, int y) const {
    pixels();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a texture 3 wide and 4 high, pixel (1, 0) lies in stored row 3, so i = (3 * 3 + 1) * 4 =
    // 40.
    std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

void Texture::set_pixel(int x, int y, Color c) {
    // Writes outside are dropped, not clamped as reads are, and the test comes first so that they
    // neither run the maker nor raise the version.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels();
    std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    rgba_[i] = to_byte(c.r);
    rgba_[i + 1] = to_byte(c.g);
    rgba_[i + 2] = to_byte(c.b);
    rgba_[i + 3] = to_byte(c.a);
    ++version_;
}

Color Texture::sample(float u, float v) const {
    // Pixel centres sit at (i + 0.5) / size.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // floor, not a plain cast, because fx can be negative: u = 0 gives fx = -0.5, x0 = -1 and tx =
    // 0.5, and both columns clamp to 0, giving the edge colour.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto lerp = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    Color bottom = lerp(pixel(x0, y0), pixel(x0 + 1, y0), tx);
    Color top = lerp(pixel(x0, y0 + 1), pixel(x0 + 1, y0 + 1), tx);
    return lerp(bottom, top, ty);
}

std::shared_ptr<Sprite> Sprite::whole(TextureRef texture) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    return s;
}

}  // namespace engine
