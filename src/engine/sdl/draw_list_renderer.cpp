#include "engine/sdl/draw_list_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color to_sdl(Color c) {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Point (s, t) of a parallelogram quad: s across from the left edge, t up from the bottom.
Vec2 on_quad(const Quad& q, float s, float t) {
    return q[0] + (q[3] - q[0]) * s + (q[1] - q[0]) * t;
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

// Nine-slice cuts along one side: 0, first inset, last inset, 1 (insets shrink together
// when the rect is smaller than both).
std::array<float, 4> cuts(float first, float last, float length) {
    if (length <= 0) return {0, 0, 1, 1};
    const float squeeze = first + last > length ? length / (first + last) : 1;
    return {0, first * squeeze / length, 1 - last * squeeze / length, 1};
}

// Size buckets for re-rasterised vector pictures, so a growing widget reuses a few.
int bucket(float pixels) {
    return std::clamp(static_cast<int>(std::ceil(pixels / 64)) * 64, 64, 4096);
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

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const FontLibrary& fonts)
    : renderer_(renderer), glyphs_(renderer, fonts), fonts_(fonts) {}

DrawListRenderer::~DrawListRenderer() {
    for (auto& [key, uploaded] : textures_)
        SDL_DestroyTexture(uploaded.texture);
}

void DrawListRenderer::draw(std::span<const DrawCommand> commands, Vec2 screen_size) {
    screen_height_ = screen_size.y;
    clips_.clear();
    apply_clip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& command : commands) {
        std::visit(
            [this](const auto& d) {
                using T = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<T, ClipPush>)
                    push_clip(d.rect);
                else if constexpr (std::is_same_v<T, ClipPop>)
                    pop_clip();
                else if (clipped_out_)
                    return;
                else if constexpr (std::is_same_v<T, ImageDraw>)
                    draw_image(d);
                else if constexpr (std::is_same_v<T, TextDraw>)
                    draw_text(d);
                else if constexpr (std::is_same_v<T, WorldSpriteDraw>)
                    draw_world_sprite(d);
                else if constexpr (std::is_same_v<T, WorldLineDraw>)
                    draw_line(d);
            },
            command);
    }
    clips_.clear();
    apply_clip();
    if (++frames_ % 120 == 0) forget_dead_textures();
}

// ---- clipping ----

void DrawListRenderer::push_clip(const Rect& rect) {
    clips_.push_back(rect), apply_clip();
}

void DrawListRenderer::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
    apply_clip();
}

void DrawListRenderer::apply_clip() {
    clipped_out_ = false;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    const int x0 = static_cast<int>(std::floor(r.x));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int top = static_cast<int>(std::floor(screen_height_ - (r.y + r.h)));
    const int bottom = static_cast<int>(std::ceil(screen_height_ - r.y));
    clipped_out_ = x1 <= x0 || bottom <= top;
    const SDL_Rect clip{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

// ---- geometry ----

void DrawListRenderer::add_triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    for (const Vertex* v : {&a, &b, &c})
        batch_.push_back({{v->screen.x, screen_height_ - v->screen.y},
                          to_sdl(v->color),
                          {v->uv.x, 1 - v->uv.y}});
}

void DrawListRenderer::add_quad(Vertex bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
    // SDL's software renderer draws two triangles forming an upright rectangle as one
    // rectangle copy, taking the picture's corners from two of the four vertices. That
    // is right (and fast) for a picture drawn upright; a quarter-turned or mirrored one
    // would come out unturned, so its rectangle is skewed by an invisible sliver.
    const bool upright = bl.screen.y == br.screen.y && bl.screen.x < br.screen.x &&
                         bl.screen.x == tl.screen.x && bl.screen.y < tl.screen.y;
    if (!upright) bl.screen.x += 1.0f / 512;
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
    SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                       0);
    batch_.clear();
}

// ---- pictures ----

void DrawListRenderer::draw_image(const ImageDraw& d) {
    SDL_Texture* texture = d.sprite ? texture_for(d.sprite, shown_size(d)) : nullptr;
    if (d.sprite && !texture) return;
    const Quad& q = d.corners;
    const Rect& uv = d.uv;
    const float a = std::clamp(d.fill_amount, 0.0f, 1.0f);
    if (d.type == ImageType::sliced) {
        // Borders as fractions of the quad (s, t) and of the sprite's uv rect (u, v).
        const auto s = cuts(d.border_px.x, d.border_px.w, d.rect.w);
        const auto t = cuts(d.border_px.y, d.border_px.h, d.rect.h);
        if (uv.w <= 0 || uv.h <= 0) return;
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
        const bool flip = d.fill_origin == 1;  // from the right, or from the top
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        float& lo = d.fill_method == FillMethod::horizontal ? s0 : t0;
        float& hi = d.fill_method == FillMethod::horizontal ? s1 : t1;
        if (flip)
            lo = 1 - a;
        else
            hi = a;
        add_patch(q, uv, d.color, s0, t0, s1, t1, s0, t0, s1, t1);
    } else {
        add_patch(q, uv, d.color, 0, 0, 1, 1, 0, 0, 1, 1);
    }
    flush(texture);
}

void DrawListRenderer::draw_world_sprite(const WorldSpriteDraw& d) {
    const Vec2 whole =
        d.uv.w > 0 && d.uv.h > 0 ? Vec2{d.rect.w / d.uv.w, d.rect.h / d.uv.h} : Vec2{};
    SDL_Texture* texture = d.sprite ? texture_for(d.sprite, whole) : nullptr;
    if (d.sprite && !texture) return;
    add_patch(d.corners, d.uv, d.color, 0, 0, 1, 1, 0, 0, 1, 1);
    flush(texture);
}

void DrawListRenderer::draw_line(const WorldLineDraw& d) {
    const Vec2 along = d.to - d.from;
    const float length = along.length();
    if (length <= 0) return;
    const Vec2 side = Vec2{-along.y, along.x} / length;
    const Vec2 a = side * (d.from_width / 2), b = side * (d.to_width / 2);
    const Quad q = {d.from - a, d.from + a, d.to + b, d.to - b};
    const Vertex v[4] = {
        {q[0], d.color, {}}, {q[1], d.color, {}}, {q[2], d.color, {}}, {q[3], d.color, {}}};
    add_triangle(v[0], v[1], v[2]);
    add_triangle(v[0], v[2], v[3]);
    flush(nullptr);
}

// ---- text ----

void DrawListRenderer::draw_text(const TextDraw& d) {
    if (d.size <= 0) return;
    std::vector<LayoutChar> chars;
    for (std::size_t r = 0; r < d.runs.size(); ++r)
        for (char32_t c : utf8::decode(d.runs[r].text))
            chars.push_back({c, static_cast<int>(r)});
    if (chars.empty()) return;
    const TextLayout layout = lay_out_text(chars, d.wrap ? d.rect.w : 0, [&](char32_t c) {
        return fonts_.advance(d.face, c, d.size);
    });

    const int column = static_cast<int>(d.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(d.alignment) / 3;     // upper, middle, lower
    const float line_height = fonts_.line_height(d.face, d.size) * d.line_spacing;
    const float block = line_height * static_cast<float>(layout.line_widths.size());
    const float top = d.rect.y + d.rect.h - (d.rect.h - block) * 0.5f * static_cast<float>(row);
    const float ascent = fonts_.ascent(d.face, d.size);
    const int pixels = std::max(1, static_cast<int>(std::lround(d.size)));
    const float scale = d.size / static_cast<float>(pixels);
    const Vec2 centre = d.rect.center();

    SDL_Texture* page = nullptr;
    for (const LaidGlyph& g : layout.glyphs) {
        const GlyphAtlas::Glyph& glyph = glyphs_.glyph(d.face, pixels, g.c);
        if (!glyph.page) continue;
        if (glyph.page != page) flush(page), page = glyph.page;
        const float slack = d.rect.w - layout.line_widths[static_cast<std::size_t>(g.line)];
        const float x = d.rect.x + slack * 0.5f * static_cast<float>(column) + g.x +
                        static_cast<float>(glyph.left) * scale;
        const float baseline = top - ascent - line_height * static_cast<float>(g.line);
        const float y_top = baseline - static_cast<float>(glyph.top) * scale;  // top is negative
        const float w = static_cast<float>(glyph.w) * scale,
                    h = static_cast<float>(glyph.h) * scale;
        const float k = 1.0f / GlyphAtlas::kPageSize;
        // The atlas has its top row first: v counts up from the page's bottom.
        const float u0 = static_cast<float>(glyph.x) * k,
                    u1 = static_cast<float>(glyph.x + glyph.w) * k;
        const float v1 = 1 - static_cast<float>(glyph.y) * k;
        const float v0 = 1 - static_cast<float>(glyph.y + glyph.h) * k;
        const Color color = d.runs[static_cast<std::size_t>(g.run)].color;
        auto corner = [&](float px, float py, float u, float v) {
            return Vertex{rotate_about({px, py}, centre, d.rotation), color, {u, v}};
        };
        add_quad(corner(x, y_top - h, u0, v0), corner(x, y_top, u0, v1),
                 corner(x + w, y_top, u1, v1), corner(x + w, y_top - h, u1, v0));
    }
    flush(page);
}

// ---- textures ----

SDL_Texture* DrawListRenderer::texture_for(const SpriteRef& sprite, Vec2 whole_shown) {
    const TextureRef& texture = sprite->texture;
    if (!texture) return nullptr;
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    if (texture->vector_source().empty() ||
        (whole_shown.x <= tw * 1.25f && whole_shown.y <= th * 1.25f))
        return upload(texture);
    Sharper& sharper = sharper_[texture.get()];
    const int w = bucket(whole_shown.x), h = bucket(whole_shown.y);
    if (sharper.source.lock() != texture || sharper.w != w || sharper.h != h)
        sharper = {texture, w, h, load_texture(texture->vector_source(), w, h)};
    return upload(sharper.sharp);
}

SDL_Texture* DrawListRenderer::upload(const TextureRef& texture) {
    Uploaded& entry = textures_[texture.get()];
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
        ++uploads_;
    }
    return entry.texture;
}

void DrawListRenderer::forget_dead_textures() {
    std::erase_if(sharper_, [](auto& item) { return item.second.source.expired(); });
    std::erase_if(textures_, [](auto& item) {
        if (!item.second.owner.expired()) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace engine
