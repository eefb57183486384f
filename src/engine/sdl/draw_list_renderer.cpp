#include "engine/sdl/draw_list_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/sdl/argb_pixels.h"
#include "engine/sdl/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Pixels of shown-size copies made per frame at most; beyond it (a panel growing in an
// animation) pictures are drawn as triangles until things settle.
constexpr long kCopyBudget = 3'000'000;
// Hidden vector pictures at least this large are rasterised early, on threads of their own.
constexpr long kEarlyPixels = 256 * 256;
// Longest piece of a line drawn as one quad, in pixels (see draw_line).
constexpr float kLinePiece = 16;
// Pixels added to a shown size before rounding it (see draw_image).
constexpr float kSizeBias = 0.01f;
// Pictures at least this large may become backdrops (see backdrops.h).
constexpr long kBackdropPixels = 128 * 128;
// Frames a made picture is kept without being drawn.
constexpr long kKeepFrames = 120;

SDL_Color to_sdl(Color c) {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
}

// A run's colour with its alpha taken relative to the whole text's alpha.
Color relative_to(Color c, float base_alpha) {
    c.a = std::min(1.0f, c.a / base_alpha);
    return c;
}

// Point (s, t) of a parallelogram quad: s across from the left edge, t up from the bottom.
Vec2 on_quad(const Quad& q, float s, float t) {
    return q[0] + (q[3] - q[0]) * s + (q[1] - q[0]) * t;
}

// Corners as an unturned, axis-aligned rectangle (bottom-left first, then up, right).
bool upright(const Quad& q) {
    return q[0].y == q[3].y && q[0].x < q[3].x && q[0].x == q[1].x && q[0].y < q[1].y &&
           q[2].x == q[3].x && q[2].y == q[1].y;
}

Vec2 rotate_about(Vec2 p, Vec2 centre, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
    const Vec2 d = p - centre;
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

// Where a radial sweep meets the unit square's edge, in the square's own (s, t).
Vec2 square_edge(float degrees) {
    const float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
    const float k = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * k, 0.5f + s * k};
}

// Nine-slice cuts along one side, as fractions: 0, first inset, last inset, 1 (insets
// shrink together when the side is shorter than both).
std::array<float, 4> cuts(float first, float last, float length) {
    if (length <= 0) return {0, 0, 1, 1};
    const float squeeze = first + last > length ? length / (first + last) : 1;
    return {0, first * squeeze / length, 1 - last * squeeze / length, 1};
}

// The matching point between two sets of cuts (screen → picture), and the span between
// the picture's cuts it falls in, so a stretched middle never samples its border.
struct Cut {
    float at, from, to;
};
Cut through_cuts(float s, const std::array<float, 4>& screen, const std::array<float, 4>& picture) {
    int i = 0;
    while (i < 2 && s > screen[static_cast<std::size_t>(i) + 1])
        ++i;
    const auto k = static_cast<std::size_t>(i);
    const float span = screen[k + 1] - screen[k];
    const float along = span > 0 ? (s - screen[k]) / span : 0;
    return {picture[k] + along * (picture[k + 1] - picture[k]), picture[k], picture[k + 1]};
}

// Size buckets for re-rasterised vector pictures, so a growing widget reuses a few. A
// picture shown smaller gets close to its size (nanosvg keeps the aspect, so the other
// side fits exactly), to be copied at one sample a pixel.
int bucket(float pixels, bool smaller) {
    const int step = smaller ? 8 : 64;
    return std::clamp(static_cast<int>(std::ceil(pixels / step)) * step, step, 4096);
}

// The size the whole texture would have on screen, drawn as this command draws its part.
Vec2 shown_size(const ImageDraw& d) {
    if (d.uv.w <= 0 || d.uv.h <= 0) return {};
    if (d.type != ImageType::sliced) return {d.rect.w / d.uv.w, d.rect.h / d.uv.h};
    // A nine-slice stretches its middle; only the borders show the picture's own scale.
    auto axis = [](float px_a, float px_b, float uv_a, float uv_b) {
        return uv_a + uv_b > 0 ? (px_a + px_b) / (uv_a + uv_b) : 0.0f;
    };
    return {axis(d.border_px.x, d.border_px.w, d.border_uv.x, d.border_uv.w),
            axis(d.border_px.y, d.border_px.h, d.border_uv.y, d.border_uv.h)};
}

// A cache key from plain values and strings.
class Key {
  public:
    template <class T>
    Key& add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    Key& add(const std::string& text) {
        add(text.size());
        bytes_ += text;
        return *this;
    }
    std::string take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

// A digest of everything that decides a command's pixels, to tell whether a command is
// painted exactly as last frame.
class Look {
  public:
    Look& add(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ULL;
        h_ ^= h_ >> 32;
        return *this;
    }
    Look& add(int v) { return add(std::uint64_t{static_cast<std::uint32_t>(v)}); }
    Look& add(float v) { return add(std::uint64_t{std::bit_cast<std::uint32_t>(v)}); }
    Look& add(Vec2 v) {
        return add(std::uint64_t{std::bit_cast<std::uint32_t>(v.x)} << 32 |
                   std::bit_cast<std::uint32_t>(v.y));
    }
    Look& add(const Rect& r) { return add(Vec2{r.x, r.y}).add(Vec2{r.w, r.h}); }
    Look& add(const Color& c) { return add(Vec2{c.r, c.g}).add(Vec2{c.b, c.a}); }
    Look& add(const Quad& q) { return add(q[0]).add(q[1]).add(q[2]).add(q[3]); }
    Look& add(const TextureRef& t) {
        if (!t) return add(0);
        return add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t.get())))
            .add(t->version());
    }
    Look& add(const std::string& text) {
        add(std::uint64_t{text.size()});
        for (std::size_t at = 0; at < text.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, std::min<std::size_t>(8, text.size() - at));
            add(word);
        }
        return *this;
    }
    std::uint64_t digest() const {
        std::uint64_t x = h_;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }

  private:
    std::uint64_t h_ = 0x243F6A8885A308D3ULL;
};

void look_of(const ImageDraw& d, Look& look) {
    look.add(1).add(d.corners).add(d.rect).add(d.rotation);
    look.add(d.sprite ? d.sprite->texture : nullptr).add(d.uv).add(d.color);
    look.add(static_cast<int>(d.type)).add(static_cast<int>(d.fill_method)).add(d.fill_origin);
    look.add(d.fill_amount).add(d.fill_clockwise ? 1 : 0).add(d.border_px).add(d.border_uv);
}

void look_of(const WorldSpriteDraw& d, Look& look) {
    look.add(2).add(d.corners).add(d.rect).add(d.rotation);
    look.add(d.sprite ? d.sprite->texture : nullptr).add(d.uv).add(d.color);
}

void look_of(const TextDraw& d, Look& look) {
    look.add(3).add(d.corners).add(d.rect).add(d.rotation);
    for (const TextRun& run : d.runs)
        look.add(run.text).add(run.color);
    look.add(static_cast<int>(d.face)).add(d.size).add(static_cast<int>(d.alignment));
    look.add(d.wrap ? 1 : 0).add(d.line_spacing).add(d.color);
}

void look_of(const WorldLineDraw& d, Look& look) {
    look.add(4).add(d.from).add(d.to).add(Vec2{d.from_width, d.to_width}).add(d.color);
}

// Bilinear sample of RGBA8 pixels (top row first) at pixel coordinates, kept inside
// the pixel box [x0, x1) × [y0, y1) so a sprite never takes colour from its neighbours.
// Colours come back weighted by alpha (0..255²), alpha as 0..255.
std::array<float, 4> sample(const Texture& t, float x, float y, const Rect& box) {
    const std::uint8_t* p = t.rgba().data();
    const int w = t.width();
    x = std::clamp(x, box.x + 0.5f, std::max(box.x + 0.5f, box.x + box.w - 0.5f)) - 0.5f;
    y = std::clamp(y, box.y + 0.5f, std::max(box.y + 0.5f, box.y + box.h - 0.5f)) - 0.5f;
    const int xa = std::clamp(static_cast<int>(x), 0, t.width() - 1);
    const int ya = std::clamp(static_cast<int>(y), 0, t.height() - 1);
    const int xb = std::min(xa + 1, t.width() - 1), yb = std::min(ya + 1, t.height() - 1);
    const float fx = x - static_cast<float>(xa), fy = y - static_cast<float>(ya);
    const std::uint8_t* texels[4] = {p + (static_cast<std::size_t>(ya) * w + xa) * 4,
                                     p + (static_cast<std::size_t>(ya) * w + xb) * 4,
                                     p + (static_cast<std::size_t>(yb) * w + xa) * 4,
                                     p + (static_cast<std::size_t>(yb) * w + xb) * 4};
    const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const float alpha = static_cast<float>(texels[i][3]) * weights[i];
        for (int c = 0; c < 3; ++c)
            out[static_cast<std::size_t>(c)] += texels[i][c] * alpha;
        out[3] += alpha;
    }
    return out;
}

std::uint32_t argb(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
    };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), glyphs_(fonts), backdrops_(renderer) {
    // The software renderer paints into the window's own surface, which SDL keeps from
    // frame to frame (what SDL_UpdateWindowSurfaceRects is made for) until the window
    // changes; it also pays for every pixel painted. A GPU's frame is painted anew.
    SDL_RendererInfo info{};
    keep_frame_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

DrawListRenderer::~DrawListRenderer() {
    for (auto* cache : {&copies_, &texts_})
        for (auto& [key, made] : *cache)
            SDL_DestroyTexture(made.texture);
    for (auto& [key, uploaded] : uploaded_)
        SDL_DestroyTexture(uploaded.texture);
    if (band_) SDL_DestroyTexture(band_);
}

void DrawListRenderer::draw(std::span<const DrawCommand> commands, Vec2 screen_size) {
    ++frames_;
    screen_height_ = screen_size.y;
    copy_budget_ = kCopyBudget;
    screen_ = {0, 0, static_cast<int>(std::lround(screen_size.x)),
               static_cast<int>(std::lround(screen_size.y))};
    // What lies under a cover over the whole screen is not painted; its large vector
    // pictures are rasterised meanwhile.
    const std::size_t seen = first_seen(commands, screen_size);
    for (std::size_t i = 0; i < seen; ++i)
        if (const auto* d = std::get_if<ImageDraw>(&commands[i])) raster_early(*d);
    // The frame painted last is still there: only what changed since is painted again. A
    // GPU renderer paints the whole frame, or nothing when nothing changed.
    std::vector<TextureRef> shown;
    std::vector<Painted> painted = look_at(commands, seen, shown);
    std::vector<PixelRect> painted_bounds;
    for (const Painted& p : painted)
        painted_bounds.push_back(p.bounds);
    std::vector<PixelRect> areas = damage_.changed(std::move(painted), screen_);
    shown_ = std::move(shown);  // after the comparison: no address of theirs is reused
    if (keep_frame_) {
        for (const PixelRect& r : backdrops_.follow(damage_, painted_bounds, large_))
            damage_.repaint_next(r);
    } else if (!areas.empty()) {
        areas = {screen_};
    }
    pixels_painted_ = 0;
    for (const PixelRect& area : areas) {
        if (keep_frame_)
            paint_over_backdrops(commands, seen, area);
        else
            paint(commands, seen, area, false, Backdrops::kNone);
        pixels_painted_ += area.area();
    }
    painted_areas_ = std::move(areas);
    if (frames_ % 60 == 0) {
        if (keep_frame_) touch_copies(commands, seen);
        forget_unused();
    }
}

// A changed area: its part inside the highest backdrop from that backdrop, the rest the
// same way, until what is left lies under none.
void DrawListRenderer::paint_over_backdrops(std::span<const DrawCommand> commands, std::size_t seen,
                                            const PixelRect& area) {
    std::vector<PixelRect> left{area};
    while (!left.empty()) {
        const PixelRect piece = left.back();
        left.pop_back();
        const std::size_t under = backdrops_.under(piece);
        if (under == Backdrops::kNone) {
            paint(commands, seen, piece, true, under);
            continue;
        }
        const PixelRect backdrop = backdrops_.bounds(under);
        paint(commands, seen, piece.intersection(backdrop), true, under);
        for (const PixelRect& rest : piece.minus(backdrop))
            left.push_back(rest);
    }
}

// Paints `area` from black, or from a backdrop (a command's index among those painted)
// and the commands above it; `culled` leaves out those that do not meet the area.
void DrawListRenderer::paint(std::span<const DrawCommand> commands, std::size_t seen,
                             const PixelRect& area, bool culled, std::size_t backdrop) {
    area_ = area;
    clips_.clear();
    apply_clip();
    std::size_t first = seen;
    if (backdrop != Backdrops::kNone) {
        backdrops_.lay(backdrop, area_);
        first = painted_at_[backdrop] + 1;
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        if (area_ == screen_) {
            SDL_RenderClear(renderer_);
        } else {
            const SDL_Rect r{area_.x, area_.y, area_.w, area_.h};
            SDL_RenderFillRect(renderer_, &r);
        }
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const bool shows = i >= first && (!culled || bounds_[i].overlaps(area_));
        drawing_ = culled ? bounds_[i] : PixelRect{};
        const std::size_t painted = culled ? painted_of_[i] : Backdrops::kNone;
        std::visit(
            [this, shows, painted](const auto& d) {
                using T = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<T, ClipPush>) {
                    push_clip(d.rect);
                } else if constexpr (std::is_same_v<T, ClipPop>) {
                    pop_clip();
                } else if (shows && !clipped_out_) {
                    if constexpr (std::is_same_v<T, ImageDraw>) draw_image(d);
                    if constexpr (std::is_same_v<T, TextDraw>) draw_text(d);
                    if constexpr (std::is_same_v<T, WorldLineDraw>) draw_line(d);
                    if constexpr (std::is_same_v<T, WorldSpriteDraw>) draw_image(as_image(d));
                    if (painted != Backdrops::kNone) backdrops_.painted(painted, area_);
                }
            },
            commands[i]);
    }
    clips_.clear();
    area_ = screen_;
    apply_clip();
}

// ---- the kept frame ----

// Each command's look and the pixels it may touch, within its clip; `shown` keeps the
// pictures looked at alive until the next frame is compared with this one.
std::vector<Painted> DrawListRenderer::look_at(std::span<const DrawCommand> commands,
                                               std::size_t seen, std::vector<TextureRef>& shown) {
    std::vector<Painted> painted;
    bounds_.assign(commands.size(), PixelRect{});
    painted_of_.assign(commands.size(), Backdrops::kNone);
    painted_at_.clear();
    large_.clear();
    std::vector<PixelRect> clips;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const PixelRect clip = clips.empty() ? screen_ : clips.back();
        if (const auto* push = std::get_if<ClipPush>(&commands[i])) {
            clips.push_back(clip_of(push->rect).intersection(screen_));
            continue;
        }
        if (std::holds_alternative<ClipPop>(commands[i])) {
            if (!clips.empty()) clips.pop_back();
            continue;
        }
        if (i < seen) continue;
        Look look;
        look.add(clip.x).add(clip.y).add(clip.w).add(clip.h);
        const PixelRect bounds = std::visit(
            [&](const auto& d) -> PixelRect {
                using T = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<T, ImageDraw> || std::is_same_v<T, WorldSpriteDraw>) {
                    if (d.sprite && d.sprite->texture) shown.push_back(d.sprite->texture);
                    look_of(d, look);
                    return around(bounds_of(d.corners), 2);
                } else if constexpr (std::is_same_v<T, TextDraw>) {
                    look_of(d, look);
                    return text_bounds(d);
                } else if constexpr (std::is_same_v<T, WorldLineDraw>) {
                    look_of(d, look);
                    const Vec2 lo = {std::min(d.from.x, d.to.x), std::min(d.from.y, d.to.y)};
                    const Vec2 hi = {std::max(d.from.x, d.to.x), std::max(d.from.y, d.to.y)};
                    return around({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y},
                                  std::max(d.from_width, d.to_width) / 2 + 2);
                } else {
                    return {};
                }
            },
            commands[i]);
        bounds_[i] = bounds.intersection(clip);
        if (bounds_[i].empty()) continue;
        painted_of_[i] = painted.size();
        painted_at_.push_back(i);
        painted.push_back({look.digest(), bounds_[i]});
        large_.push_back(may_be_backdrop(commands[i], bounds_[i]));
    }
    return painted;
}

// Upright pictures and plain rectangles of a panel's size; not a full-screen background,
// which is one opaque copy anyway.
bool DrawListRenderer::may_be_backdrop(const DrawCommand& command, const PixelRect& bounds) const {
    const auto* d = std::get_if<ImageDraw>(&command);
    if (!d || !upright(d->corners)) return false;
    return bounds.area() >= kBackdropPixels && bounds.area() * 2 <= screen_.area();
}

// Pixels whole around a rectangle in screen units, `margin` more on every side.
PixelRect DrawListRenderer::around(const Rect& r, float margin) const {
    const int x0 = static_cast<int>(std::floor(r.x - margin));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w + margin));
    const int top = static_cast<int>(std::floor(screen_height_ - (r.y + r.h) - margin));
    const int bottom = static_cast<int>(std::ceil(screen_height_ - r.y + margin));
    return {x0, top, x1 - x0, bottom - top};
}

// A copy not painted again because it did not change is still shown: it is marked as
// used, so it is not dropped while it stays on screen.
void DrawListRenderer::touch_copies(std::span<const DrawCommand> commands, std::size_t seen) {
    for (std::size_t i = seen; i < commands.size(); ++i) {
        const auto* image = std::get_if<ImageDraw>(&commands[i]);
        const auto* sprite = std::get_if<WorldSpriteDraw>(&commands[i]);
        if (!image && !sprite) continue;
        const ImageDraw d = image ? *image : as_image(*sprite);
        const auto [w, h] = copy_size(d);
        if (w <= 0 || !d.sprite || !d.sprite->texture) continue;
        if (auto made = copies_.find(copy_key(d, w, h)); made != copies_.end())
            made->second.last_used = frames_;
    }
}

// ---- clipping ----

void DrawListRenderer::push_clip(const Rect& rect) {
    clips_.push_back(rect), apply_clip();
}

void DrawListRenderer::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
    apply_clip();
}

PixelRect DrawListRenderer::clip_of(const Rect& r) const {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int top = static_cast<int>(std::floor(screen_height_ - (r.y + r.h)));
    const int bottom = static_cast<int>(std::ceil(screen_height_ - r.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

PixelRect DrawListRenderer::current_clip() const {
    return clips_.empty() ? area_ : clip_of(clips_.back()).intersection(area_);
}

void DrawListRenderer::apply_clip() {
    if (clips_.empty() && area_ == screen_) {
        clipped_out_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect clip = current_clip();
    clipped_out_ = clip.empty();
    const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

// ---- pictures ----

// The pixel size an upright picture is copied at; 0 × 0 when it is drawn as triangles.
std::pair<int, int> DrawListRenderer::copy_size(const ImageDraw& d) {
    const Quad& q = d.corners;
    const bool radial = d.type == ImageType::filled && d.fill_method == FillMethod::radial360;
    if (radial || !upright(q)) return {0, 0};
    // The size is rounded a little up from a half, so a picture moving by fractions of a
    // pixel (a scrolled map) keeps one size instead of flickering between two copies.
    return {static_cast<int>(std::lround(q[3].x - q[0].x + kSizeBias)),
            static_cast<int>(std::lround(q[1].y - q[0].y + kSizeBias))};
}

ImageDraw DrawListRenderer::as_image(const WorldSpriteDraw& d) {
    ImageDraw image;
    image.corners = d.corners, image.rect = d.rect, image.rotation = d.rotation;
    image.sprite = d.sprite, image.uv = d.uv, image.color = d.color;
    return image;
}

void DrawListRenderer::draw_image(const ImageDraw& d) {
    const Quad& q = d.corners;
    const bool radial = d.type == ImageType::filled && d.fill_method == FillMethod::radial360;
    if (radial || !upright(q)) return draw_triangles(d);
    const auto [w, h] = copy_size(d);
    if (w <= 0 || h <= 0) return;
    const int x = static_cast<int>(std::lround(q[0].x));
    const int y = static_cast<int>(std::lround(screen_height_ - q[1].y));

    // The part shown: all of it, or the filled part from its origin.
    const float a = d.type == ImageType::filled ? std::clamp(d.fill_amount, 0.0f, 1.0f) : 1;
    SDL_Rect part{0, 0, w, h};
    if (d.fill_method == FillMethod::horizontal) {
        part.w = static_cast<int>(std::lround(static_cast<float>(w) * a));
        if (d.fill_origin == 1) part.x = w - part.w;
    } else {
        part.h = static_cast<int>(std::lround(static_cast<float>(h) * a));
        if (d.fill_origin == 0) part.y = h - part.h;  // from the bottom
    }
    if (part.w <= 0 || part.h <= 0) return;
    const SDL_Rect at{x + part.x, y + part.y, part.w, part.h};

    const SDL_Color c = to_sdl(d.color);
    if (!d.sprite) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &at);
        return;
    }
    const Made* copy = copy_at_size(d, w, h);
    if (!copy) return draw_triangles(d);
    if (copy->kept) {
        if (!draw_kept_rows(*copy->kept, c, part, at)) draw_triangles(d);
        return;
    }
    SDL_SetTextureBlendMode(copy->texture,
                            copy->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(copy->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(copy->texture, c.a);
    SDL_RenderCopy(renderer_, copy->texture, &part, &at);
}

// Keyed by what the copy is made from, so a made copy is found without its source.
std::string DrawListRenderer::copy_key(const ImageDraw& d, int w, int h) {
    const bool sliced = d.type == ImageType::sliced;
    Key key;
    key.add(d.sprite->texture.get()).add(d.sprite->texture->version());
    const auto [raster_w, raster_h] = raster_size(*d.sprite->texture, shown_size(d));
    key.add(raster_w).add(raster_h);
    key.add(d.uv).add(w).add(h).add(sliced);
    if (sliced) key.add(d.border_px).add(d.border_uv);
    return key.take();
}

const DrawListRenderer::Made* DrawListRenderer::copy_at_size(const ImageDraw& d, int w, int h) {
    if (!d.sprite->texture || d.uv.w <= 0 || d.uv.h <= 0) return nullptr;
    const Vec2 whole_shown = shown_size(d);
    const bool sliced = d.type == ImageType::sliced;
    auto [entry, fresh] = copies_.try_emplace(copy_key(d, w, h));
    Made& made = entry->second;
    made.last_used = frames_;
    if (!fresh) {
        if (made.owner.lock() == d.sprite->texture) return &made;
        SDL_DestroyTexture(made.texture);  // made from a freed picture at the same address
        made.texture = nullptr;
        made.kept = nullptr;
    }
    if (copy_budget_ < static_cast<long>(w) * h) {
        copies_.erase(entry);
        damage_.repaint_next(drawing_);  // by its copy, once there is budget for it
        return nullptr;
    }
    const TextureRef source = source_for(d.sprite, whole_shown);
    if (!source) {
        copies_.erase(entry);
        return nullptr;
    }
    copy_budget_ -= static_cast<long>(w) * h;

    // Each pixel averages a few bilinear samples, enough for pictures shown smaller.
    const float tw = static_cast<float>(source->width()), th = static_cast<float>(source->height());
    const Rect& uv = d.uv;
    const auto sx = cuts(d.border_px.x, d.border_px.w, static_cast<float>(w));
    const auto sy = cuts(d.border_px.y, d.border_px.h, static_cast<float>(h));
    const std::array<float, 4> ux = {0, d.border_uv.x / uv.w, 1 - d.border_uv.w / uv.w, 1};
    const std::array<float, 4> uy = {0, d.border_uv.y / uv.h, 1 - d.border_uv.h / uv.h, 1};
    // A picture rasterised for its shown size is a few pixels larger at most: one sample.
    const float slack = source == d.sprite->texture ? 0.0f : 0.125f;
    const int nx =
        std::clamp(static_cast<int>(std::ceil(uv.w * tw / static_cast<float>(w) - slack)), 1, 4);
    const int ny =
        std::clamp(static_cast<int>(std::ceil(uv.h * th / static_cast<float>(h) - slack)), 1, 4);
    // Shown whole at its own size: each pixel is the picture's own, as sampling would give,
    // written straight into the renderer's texture (a background is 2 MB).
    if (!sliced && source->width() == w && source->height() == h && uv.x == 0 && uv.y == 0 &&
        uv.w == 1 && uv.h == 1) {
        // A raster kept in the cache (a background) is read once into runs of equal
        // pixels, a tenth of its 2 MB or less, and drawn from them as it is shown; one that
        // does not repeat enough becomes a texture as any picture.
        if (const Texture::KeptRows& file = source->kept_rows();
            !source->pixels_made() && !file.file.empty()) {
            const std::size_t most = static_cast<std::size_t>(w) * h;  // a quarter of its bytes
            if (auto rows = RunLengthRows::read(file.file, file.offset, w, h, most)) {
                made.kept = std::make_shared<const RunLengthRows>(std::move(*rows));
                made.w = w, made.h = h;
                made.owner = d.sprite->texture;
                return &made;
            }
        }
        bool opaque = true;
        SDL_Texture* texture = picture_as_is(*source, opaque);
        // The copy is all that is drawn from now on: a raster made for it (a background's
        // 2 MB) is let go, and made again only if it is ever needed again.
        if (texture && source != d.sprite->texture) sharper_.erase(d.sprite->texture.get());
        return finish_copy(made, entry, d, w, h, texture, opaque);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const std::array<float, 4> whole = {0, 0, 1, 1};
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const float s =
                        (static_cast<float>(px) + (static_cast<float>(i) + 0.5f) / nx) / w;
                    const float t =
                        1 - (static_cast<float>(py) + (static_cast<float>(j) + 0.5f) / ny) / h;
                    const Cut u = through_cuts(s, sliced ? sx : whole, sliced ? ux : whole);
                    const Cut v = through_cuts(t, sliced ? sy : whole, sliced ? uy : whole);
                    // Texture pixels, rows counted from the top.
                    const Rect box{(uv.x + u.from * uv.w) * tw, (1 - uv.y - v.to * uv.h) * th,
                                   (u.to - u.from) * uv.w * tw, (v.to - v.from) * uv.h * th};
                    const auto texel = sample(*source, (uv.x + u.at * uv.w) * tw,
                                              (1 - uv.y - v.at * uv.h) * th, box);
                    for (int k = 0; k < 4; ++k)
                        sum[k] += texel[static_cast<std::size_t>(k)];
                }
            const float alpha = sum[3];
            const float unmultiply = alpha > 0 ? 1 / alpha : 0;
            pixels[static_cast<std::size_t>(py) * w + px] = argb(
                sum[0] * unmultiply, sum[1] * unmultiply, sum[2] * unmultiply, alpha / (nx * ny));
        }
    const bool opaque =
        std::ranges::all_of(pixels, [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    return finish_copy(made, entry, d, w, h, make_texture(w, h, pixels), opaque);
}

const DrawListRenderer::Made* DrawListRenderer::finish_copy(Made& made, CopyEntry entry,
                                                            const ImageDraw& d, int w, int h,
                                                            SDL_Texture* texture, bool opaque) {
    made.texture = texture;
    made.w = w, made.h = h;
    made.owner = d.sprite->texture;
    made.opaque = opaque;
    if (!made.texture) {
        copies_.erase(entry);
        return nullptr;
    }
    return &made;
}

// The picture's rows from the file that keeps them, into rows `pitch` bytes apart.
bool DrawListRenderer::read_kept_rows(const Texture& picture, void* out, int pitch) {
    const Texture::KeptRows& kept = picture.kept_rows();
    if (kept.file.empty()) return false;
    std::ifstream file(kept.file, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(kept.offset));
    const auto row = static_cast<std::streamsize>(picture.width()) * 4;
    for (int y = 0; file && y < picture.height(); ++y)
        file.read(static_cast<char*>(out) + std::ptrdiff_t(y) * pitch, row);
    return static_cast<bool>(file);
}

// Draws the rows under the clip band by band from their runs; false if there is no band
// texture to write them to.
bool DrawListRenderer::draw_kept_rows(const RunLengthRows& kept, SDL_Color c, const SDL_Rect& part,
                                      const SDL_Rect& at) {
    const PixelRect clip = current_clip();
    const int top = std::max(at.y, clip.y), bottom = std::min(at.y + at.h, clip.y + clip.h);
    if (top >= bottom) return true;
    if (!band_for(kept.width())) return false;
    SDL_SetTextureColorMod(band_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(band_, c.a);
    for (int y = top; y < bottom; y += kBandRows) {
        const int rows = std::min(kBandRows, bottom - y);
        const int from = part.y + (y - at.y);  // the picture's row shown at y
        const SDL_Rect band{0, 0, kept.width(), rows};
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(band_, &band, &out, &pitch) != 0) return false;
        const std::uint32_t alphas = kept.decode(from, rows, part.x, part.x + part.w, out, pitch);
        SDL_UnlockTexture(band_);
        const bool opaque = (alphas >> 24) == 0xFF;
        SDL_SetTextureBlendMode(band_,
                                opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect shown{part.x, 0, part.w, rows};
        const SDL_Rect to{at.x, y, part.w, rows};
        SDL_RenderCopy(renderer_, band_, &shown, &to);
    }
    return true;
}

bool DrawListRenderer::band_for(int w) {
    if (band_ && band_w_ == w) return true;
    if (band_) SDL_DestroyTexture(band_);
    band_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w,
                              kBandRows);
    band_w_ = band_ ? w : 0;
    return band_ != nullptr;
}

SDL_Texture* DrawListRenderer::picture_as_is(const Texture& picture, bool& opaque) {
    const int w = picture.width(), h = picture.height();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* out = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &out, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    // A raster kept in the cache is already in the texture's layout: read straight in.
    const bool read = !picture.pixels_made() && read_kept_rows(picture, out, pitch);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + y * pitch);
        if (read) {
            for (int x = 0; x < w; ++x)
                opaque = opaque && (row[x] >> 24) == 0xFF;
            continue;
        }
        const std::uint8_t* p = picture.rgba().data() + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x, p += 4) {
            row[x] = argb_of(p);
            opaque = opaque && p[3] == 0xFF;
        }
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++pictures_made_;
    return texture;
}

SDL_Texture* DrawListRenderer::make_texture(int w, int h, const std::vector<std::uint32_t>& argb) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4);
    ++pictures_made_;
    return texture;
}

// The size a vector picture is rasterised at to be shown at `whole_shown`; 0 × 0 when its
// own pixels serve.
std::pair<int, int> DrawListRenderer::raster_size(const Texture& texture, Vec2 whole_shown) {
    if (texture.vector_source().empty()) return {0, 0};
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    const bool larger = whole_shown.x > tw * 1.25f || whole_shown.y > th * 1.25f;
    const bool smaller = whole_shown.x * 1.25f < tw && whole_shown.y * 1.25f < th;
    if (!larger && !smaller) return {0, 0};
    return {bucket(whole_shown.x, smaller), bucket(whole_shown.y, smaller)};
}

TextureRef DrawListRenderer::source_for(const SpriteRef& sprite, Vec2 whole_shown) {
    const TextureRef& texture = sprite->texture;
    if (!texture) return nullptr;
    const auto [w, h] = raster_size(*texture, whole_shown);
    if (w == 0) return texture;
    Sharper& sharper = sharper_[texture.get()];
    if (sharper.source.lock() == texture && sharper.w == w && sharper.h == h) return sharper.sharp;
    TextureRef sharp;
    if (auto early = rastering_.find(texture.get()); early != rastering_.end()) {
        // Started while the picture was hidden: ready by now, or soon.
        if (early->second.source.lock() == texture && early->second.w == w && early->second.h == h)
            sharp = early->second.sharp.get();
        rastering_.erase(early);
    }
    if (!sharp) sharp = load_texture(texture->vector_source(), w, h);
    sharper = {texture, w, h, std::move(sharp)};
    return sharper.sharp;
}

// A large vector picture hidden this frame (under the fade at its darkest) is rasterised
// on a thread of its own, so the frame that shows it need not wait for it.
void DrawListRenderer::raster_early(const ImageDraw& d) {
    const TextureRef& texture = d.sprite ? d.sprite->texture : nullptr;
    if (!texture) return;
    const auto [w, h] = raster_size(*texture, shown_size(d));
    if (static_cast<long>(w) * h < kEarlyPixels) return;
    if (auto made = sharper_.find(texture.get()); made != sharper_.end() &&
                                                  made->second.source.lock() == texture &&
                                                  made->second.w == w && made->second.h == h)
        return;
    if (auto started = rastering_.find(texture.get());
        started != rastering_.end() && started->second.source.lock() == texture &&
        started->second.w == w && started->second.h == h)
        return;
    rastering_.insert_or_assign(
        texture.get(),
        Rastering{texture, w, h,
                  std::async(std::launch::async, [path = texture->vector_source(), w = w, h = h] {
                      return load_texture(path, w, h);
                  })});
}

// The last command that hides everything before it: an unclipped, untextured, opaque
// rectangle over the whole screen (the fade at its darkest). 0 when there is none.
std::size_t DrawListRenderer::first_seen(std::span<const DrawCommand> commands, Vec2 screen) {
    std::size_t seen = 0;
    int depth = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (std::holds_alternative<ClipPush>(commands[i])) ++depth;
        if (std::holds_alternative<ClipPop>(commands[i])) --depth;
        const auto* d = std::get_if<ImageDraw>(&commands[i]);
        if (!d || depth > 0 || d->sprite || d->color.a < 1 || !upright(d->corners)) continue;
        const Rect r = bounds_of(d->corners);
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= screen.x && r.y + r.h >= screen.y) seen = i;
    }
    return seen;
}

SDL_Texture* DrawListRenderer::upload(const TextureRef& texture) {
    Uploaded& entry = uploaded_[texture.get()];
    if (entry.texture && entry.owner.expired()) {  // an old picture's address reused
        SDL_DestroyTexture(entry.texture);
        entry = {};
    }
    if (!entry.texture) {
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture->width(), texture->height());
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.owner = texture;
        entry.version = texture->version() + 1;  // forces the first upload
    }
    if (entry.version != texture->version()) {
        SDL_UpdateTexture(entry.texture, nullptr, texture->rgba().data(), texture->width() * 4);
        entry.version = texture->version();
        ++pictures_made_;
    }
    return entry.texture;
}

void DrawListRenderer::forget_unused() {
    for (auto* cache : {&copies_, &texts_})
        std::erase_if(*cache, [this](auto& item) {
            if (frames_ - item.second.last_used < kKeepFrames) return false;
            if (item.second.texture) SDL_DestroyTexture(item.second.texture);
            return true;
        });
    std::erase_if(uploaded_, [](auto& item) {
        if (!item.second.owner.expired()) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    std::erase_if(sharper_, [](auto& item) { return item.second.source.expired(); });
    std::erase_if(rastering_, [](auto& item) { return item.second.source.expired(); });
}

// ---- triangles: turned pictures, radial fills, lines ----

void DrawListRenderer::add_triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    for (const Vertex* v : {&a, &b, &c})
        batch_.push_back({{v->screen.x, screen_height_ - v->screen.y},
                          to_sdl(v->color),
                          {v->uv.x, 1 - v->uv.y}});
}

void DrawListRenderer::add_quad(Vertex bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
    // SDL's software renderer draws two triangles forming an upright rectangle as one
    // rectangle copy, taking the picture's corners from two of the four vertices. That
    // is right for a picture drawn upright; a quarter-turned or mirrored one would come
    // out unturned, so its rectangle is skewed by an invisible sliver.
    if (!upright({bl.screen, tl.screen, tr.screen, br.screen})) bl.screen.x += 1.0f / 512;
    add_triangle(bl, tl, tr);
    add_triangle(bl, tr, br);
}

void DrawListRenderer::add_patch(const Quad& q, const Rect& uv, Color color, float s0, float t0,
                                 float s1, float t1, float u0, float v0, float u1, float v1) {
    if (s1 <= s0 || t1 <= t0) return;
    auto corner = [&](float s, float t, float u, float v) {
        return Vertex{on_quad(q, s, t), color, {uv.x + u * uv.w, uv.y + v * uv.h}};
    };
    add_quad(corner(s0, t0, u0, v0), corner(s0, t1, u0, v1), corner(s1, t1, u1, v1),
             corner(s1, t0, u1, v0));
}

void DrawListRenderer::flush(SDL_Texture* texture) {
    if (batch_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                       0);
    batch_.clear();
}

void DrawListRenderer::draw_triangles(const ImageDraw& d) {
    SDL_Texture* texture = nullptr;
    if (d.sprite) {
        const TextureRef source = source_for(d.sprite, shown_size(d));
        texture = source ? upload(source) : nullptr;
        if (!texture) return;
    }
    const Quad& q = d.corners;
    const Rect& uv = d.uv;
    const float a = std::clamp(d.fill_amount, 0.0f, 1.0f);
    if (d.type == ImageType::sliced) {
        if (uv.w <= 0 || uv.h <= 0) return;
        // Borders as fractions of the quad (s, t) and of the sprite's uv rect (u, v).
        const auto s = cuts(d.border_px.x, d.border_px.w, d.rect.w);
        const auto t = cuts(d.border_px.y, d.border_px.h, d.rect.h);
        const std::array<float, 4> u = {0, d.border_uv.x / uv.w, 1 - d.border_uv.w / uv.w, 1};
        const std::array<float, 4> v = {0, d.border_uv.y / uv.h, 1 - d.border_uv.h / uv.h, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                add_patch(q, uv, d.color, s[i], t[j], s[i + 1], t[j + 1], u[i], v[j], u[i + 1],
                          v[j + 1]);
    } else if (d.type == ImageType::filled && d.fill_method == FillMethod::radial360) {
        if (a <= 0) return;
        // A fan from the centre, with a point at every corner the sweep passes.
        static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
        const float start = kStart[std::clamp(d.fill_origin, 0, 3)];
        const float sweep = (d.fill_clockwise ? -360.0f : 360.0f) * a;
        std::vector<float> angles{start};
        for (int k = -8; k <= 8; ++k) {
            const float corner = 45.0f + 90.0f * static_cast<float>(k);
            const float along = (corner - start) / sweep;
            if (along > 0 && along < 1) angles.push_back(corner);
        }
        std::sort(angles.begin() + 1, angles.end(),
                  [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
        angles.push_back(start + sweep);
        auto vertex = [&](Vec2 st) {
            return Vertex{
                on_quad(q, st.x, st.y), d.color, {uv.x + st.x * uv.w, uv.y + st.y * uv.h}};
        };
        const Vertex centre = vertex({0.5f, 0.5f});
        for (std::size_t i = 0; i + 1 < angles.size(); ++i)
            add_triangle(centre, vertex(square_edge(angles[i])),
                         vertex(square_edge(angles[i + 1])));
    } else if (d.type == ImageType::filled) {
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        float& lo = d.fill_method == FillMethod::horizontal ? s0 : t0;
        float& hi = d.fill_method == FillMethod::horizontal ? s1 : t1;
        if (d.fill_origin == 1)  // from the right, or from the top
            lo = 1 - a;
        else
            hi = a;
        add_patch(q, uv, d.color, s0, t0, s1, t1, s0, t0, s1, t1);
    } else {
        add_patch(q, uv, d.color, 0, 0, 1, 1, 0, 0, 1, 1);
    }
    flush(texture);
}

void DrawListRenderer::draw_line(const WorldLineDraw& d) {
    const Vec2 along = d.to - d.from;
    const float length = along.length();
    if (length <= 0) return;
    const Vec2 side = Vec2{-along.y, along.x} / length;
    // Short pieces: the software renderer fills a triangle by scanning its bounding box,
    // which for one long slanted quad is mostly empty.
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / kLinePiece)));
    for (int i = 0; i < pieces; ++i) {
        const float t0 = static_cast<float>(i) / pieces, t1 = static_cast<float>(i + 1) / pieces;
        const Vec2 p0 = d.from + along * t0, p1 = d.from + along * t1;
        const Vec2 a = side * ((d.from_width + (d.to_width - d.from_width) * t0) / 2);
        const Vec2 b = side * ((d.from_width + (d.to_width - d.from_width) * t1) / 2);
        add_quad({p0 - a, d.color, {}}, {p0 + a, d.color, {}}, {p1 + b, d.color, {}},
                 {p1 - b, d.color, {}});
    }
    flush(nullptr);
}

// ---- text ----

void DrawListRenderer::draw_text(const TextDraw& d) {
    if (d.size <= 0 || d.color.a <= 0 || d.runs.empty()) return;
    const Made* made = text_picture(d);
    if (!made || !made->texture) return;
    const Vec2 origin = text_origin(d, *made);
    const float left = origin.x, top = origin.y;  // y up
    SDL_SetTextureAlphaMod(made->texture, to_byte(d.color.a));
    if (d.rotation == 0) {
        const SDL_Rect at{static_cast<int>(std::lround(left)),
                          static_cast<int>(std::lround(screen_height_ - top)), made->w, made->h};
        SDL_RenderCopy(renderer_, made->texture, nullptr, &at);
        return;
    }
    const Vec2 centre = d.rect.center();
    const float w = static_cast<float>(made->w), h = static_cast<float>(made->h);
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{rotate_about({x, y}, centre, d.rotation), {1, 1, 1, d.color.a}, {u, v}};
    };
    add_quad(corner(left, top - h, 0, 0), corner(left, top, 0, 1), corner(left + w, top, 1, 1),
             corner(left + w, top - h, 1, 0));
    flush(made->texture);
}

// Where the text's picture has its top-left corner (screen units, y up).
Vec2 DrawListRenderer::text_origin(const TextDraw& d, const Made& made) {
    const int column = static_cast<int>(d.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(d.alignment) / 3;     // upper, middle, lower
    const float block_x = d.rect.x + (d.rect.w - made.block_w) * 0.5f * static_cast<float>(column);
    const float block_top =
        d.rect.y + d.rect.h - (d.rect.h - made.block_h) * 0.5f * static_cast<float>(row);
    return {block_x + made.left, block_top - made.top};
}

// The pixels a text may touch (its picture composed now if it is new).
PixelRect DrawListRenderer::text_bounds(const TextDraw& d) {
    if (d.size <= 0 || d.color.a <= 0 || d.runs.empty()) return {};
    const Made* made = text_picture(d);
    if (!made || !made->texture) return {};
    const Vec2 at = text_origin(d, *made);
    const float w = static_cast<float>(made->w), h = static_cast<float>(made->h);
    if (d.rotation == 0) {
        const int x = static_cast<int>(std::lround(at.x));
        const int y = static_cast<int>(std::lround(screen_height_ - at.y));
        return {x, y, made->w, made->h};
    }
    const Vec2 centre = d.rect.center();
    Quad q = {Vec2{at.x, at.y - h}, {at.x, at.y}, {at.x + w, at.y}, {at.x + w, at.y - h}};
    for (Vec2& p : q)
        p = rotate_about(p, centre, d.rotation);
    return around(bounds_of(q), 2);
}

// The whole text composed once: glyphs from the atlas placed on their lines, each run in
// its colour. The colours are kept relative to the text's own alpha, which is applied
// when drawing, so a fading text is not composed again every frame.
const DrawListRenderer::Made* DrawListRenderer::text_picture(const TextDraw& d) {
    const float base_alpha = d.color.a;
    const int column = static_cast<int>(d.alignment) % 3;
    const float wrap = d.wrap ? std::round(d.rect.w * 4) / 4 : 0;
    Key key;
    key.add(d.face).add(d.size).add(wrap).add(d.line_spacing).add(column);
    for (const TextRun& run : d.runs)
        key.add(to_sdl(relative_to(run.color, base_alpha))).add(run.text);
    auto [entry, fresh] = texts_.try_emplace(key.take());
    Made& made = entry->second;
    made.last_used = frames_;
    if (!fresh) return &made;

    std::vector<LayoutChar> chars;
    for (std::size_t r = 0; r < d.runs.size(); ++r)
        for (char32_t c : utf8::decode(d.runs[r].text))
            chars.push_back({c, static_cast<int>(r)});
    const TextLayout layout =
        lay_out_text(chars, wrap, [&](char32_t c) { return fonts_.advance(d.face, c, d.size); });
    const float line_height = fonts_.line_height(d.face, d.size) * d.line_spacing;
    const float ascent = fonts_.ascent(d.face, d.size);
    const int pixels = std::max(1, static_cast<int>(std::lround(d.size)));
    made.block_w = layout.width();
    made.block_h = line_height * static_cast<float>(layout.line_widths.size());

    // Where each glyph goes in the block (pixels, y down), and the box round them all.
    struct Placed {
        const GlyphAtlas::Glyph* glyph;
        int x, y;
        int run;
    };
    std::vector<Placed> placed;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (const LaidGlyph& g : layout.glyphs) {
        const GlyphAtlas::Glyph& glyph = glyphs_.glyph(d.face, pixels, g.c);
        if (glyph.w == 0) continue;
        const float slack = made.block_w - layout.line_widths[static_cast<std::size_t>(g.line)];
        const int x =
            static_cast<int>(std::lround(slack * 0.5f * static_cast<float>(column) + g.x)) +
            glyph.left;
        const int y =
            static_cast<int>(std::lround(ascent + line_height * static_cast<float>(g.line))) +
            glyph.top;
        placed.push_back({&glyph, x, y, g.run});
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + glyph.w), y1 = std::max(y1, y + glyph.h);
    }
    if (placed.empty()) return &made;  // nothing to draw: remembered as such

    const int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint32_t> pixels_out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                          0);
    for (const Placed& p : placed) {
        const Color c = relative_to(d.runs[static_cast<std::size_t>(p.run)].color, base_alpha);
        const std::uint8_t* coverage = glyphs_.coverage(d.face, pixels, *p.glyph);
        for (int gy = 0; gy < p.glyph->h; ++gy)
            for (int gx = 0; gx < p.glyph->w; ++gx) {
                const float src_a = c.a * static_cast<float>(coverage[gy * p.glyph->w + gx]) / 255;
                if (src_a <= 0) continue;
                std::uint32_t& out =
                    pixels_out[static_cast<std::size_t>(p.y - y0 + gy) * w + (p.x - x0 + gx)];
                // Straight-alpha "over", for the rare glyphs that touch.
                const float dst_a = static_cast<float>(out >> 24) / 255;
                const float a = src_a + dst_a * (1 - src_a);
                auto mix = [&](float src, int shift) {
                    const float dst = static_cast<float>((out >> shift) & 0xff);
                    return (src * 255 * src_a + dst * dst_a * (1 - src_a)) / a;
                };
                out = argb(mix(c.r, 16), mix(c.g, 8), mix(c.b, 0), a * 255);
            }
    }
    made.texture = make_texture(w, h, pixels_out);
    --pictures_made_;  // counted as a text
    ++texts_made_;
    made.w = w, made.h = h;
    made.left = static_cast<float>(x0), made.top = static_cast<float>(y0);
    return &made;
}

}  // namespace engine
