/*
 * Turns an image widget into a draw command and decides whether a point hits it. sprite_pixels()
 * and drawn_rect() supply the texture region and the covered area to both draw() and
 * raycast_hit(), so the alpha test looks at the picture where it is drawn. Without a usable sprite
 * the command carries just the rect and colour.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace engine {

ScreenPlacement place_on_screen(const Affine& to_screen, const Rect& r) {
    WidgetFrame f{to_screen, r};
    ScreenPlacement p{f.corners(), {}, to_screen.rotation_degrees()};
    // Corners 0 and 2 are opposite, so their midpoint is the centre. Width and height are measured
    // along the transformed edges, which gives the rect as it would be before rotation.
    Vec2 centre = (p.corners[0] + p.corners[2]) / 2;
    float w = distance(p.corners[0], p.corners[3]), h = distance(p.corners[0], p.corners[1]);
    p.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    return p;
}

Rect Image::sprite_pixels() const {
    if (!sprite_ || !sprite_->texture) return {};
    if (sprite_->rect.w > 0 && sprite_->rect.h > 0) return sprite_->rect;
    return {0, 0, static_cast<float>(sprite_->texture->width()),
            static_cast<float>(sprite_->texture->height())};
}

void Image::set_native_size() {
    Rect px = sprite_pixels();
    if (px.w > 0 && px.h > 0) set_size({px.w, px.h});
}

Rect Image::drawn_rect(const Rect& r) const {
    Rect px = sprite_pixels();
    if (!preserve_aspect_ || type_ == ImageType::sliced || px.w <= 0 || px.h <= 0 || r.h <= 0)
        return r;
    // A 200 x 100 sprite in a 100 x 100 rect has ratio 2 against 1, so the height shrinks to 50
    // and a pivot of 0.5 moves it by 25.
    float sprite_ratio = px.w / px.h, rect_ratio = r.w / r.h;
    Rect out = r;
    if (rect_ratio > sprite_ratio) {
        out.w = r.h * sprite_ratio;
        out.x += (r.w - out.w) * pivot().x;
    } else {
        out.h = r.w / sprite_ratio;
        out.y += (r.h - out.h) * pivot().y;
    }
    return out;
}

bool Image::raycast_hit(Vec2 local, const Rect& rect) const {
    // The cheap rect test goes first; without a threshold or a sprite it decides alone.
    if (!Graphic::raycast_hit(local, rect)) return false;
    Rect px = sprite_pixels();
    if (alpha_hit_threshold_ <= 0 || px.w <= 0) return true;
    Rect drawn = drawn_rect(rect);
    if (!drawn.contains(local) || drawn.w <= 0 || drawn.h <= 0) return false;
    float u = (local.x - drawn.x) / drawn.w, v = (local.y - drawn.y) / drawn.h;
    int x = static_cast<int>(std::floor(px.x + u * px.w));
    int y = static_cast<int>(std::floor(px.y + v * px.h));
    // A point on the far edge would land one pixel past the region, so it is held to the last one.
    x = std::clamp(x, static_cast<int>(px.x), static_cast<int>(px.x + px.w) - 1);
    y = std::clamp(y, static_cast<int>(px.y), static_cast<int>(px.y + px.h) - 1);
    return sprite_->texture->pixel(x, y).a >= alpha_hit_threshold_;
}

void Image::draw(const WidgetFrame& frame, float alpha, std::vector<DrawCommand>& out) const {
    Color c = final_color(alpha);
    if (c.a <= 0 || (type_ == ImageType::filled && fill_amount_ <= 0)) return;
    ScreenPlacement at = place_on_screen(frame.to_screen, drawn_rect(frame.rect));
    ImageDraw d;
    d.corners = at.corners;
    d.rect = at.rect;
    d.rotation = at.rotation;
    d.color = c;
    d.type = type_;
    d.fill_method = fill_method_;
    d.fill_origin = fill_origin_;
    d.fill_amount = fill_amount_;
    d.fill_clockwise = fill_clockwise_;
    d.source = this;
    Rect px = sprite_pixels();
    if (px.w > 0 && px.h > 0) {
        d.sprite = sprite_;
        float tw = static_cast<float>(sprite_->texture->width());
        float th = static_cast<float>(sprite_->texture->height());
        d.uv = {px.x / tw, px.y / th, px.w / tw, px.h / th};
        const Rect& b = sprite_->border;
        // Borders keep their pixel size at 100 pixels per unit, scaled with the canvas.
        float units = sprite_->pixels_per_unit > 0 ? 100 / sprite_->pixels_per_unit : 1;
        // At 50 pixels per unit, units is 2, so a 10 pixel border covers 20 screen pixels at
        // canvas scale 1.
        Vec2 s = frame.to_screen.axis_scale() * units;
        d.border_px = {b.x * s.x, b.y * s.y, b.w * s.x, b.h * s.y};
        d.border_uv = {b.x / tw, b.y / th, b.w / tw, b.h / th};
    }
    out.emplace_back(std::move(d));
}

}  // namespace engine
