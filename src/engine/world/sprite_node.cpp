/*
 * Sizes a sprite from its pixels and carries that rectangle through the node's transform to get
 * corners and bounds.
 */
#include "engine/world/sprite_node.h"

namespace engine {

Rect SpriteNode::local_rect() const {
    if (!sprite_ || !sprite_->texture) return {};
    Vec2 px = sprite_->size();
    // A sprite without a usable size of its own takes the whole texture's.
    if (px.x <= 0 || px.y <= 0)
        px = {static_cast<float>(sprite_->texture->width()),
              static_cast<float>(sprite_->texture->height())};
    float ppu = sprite_->pixels_per_unit > 0 ? sprite_->pixels_per_unit : 100;
    Vec2 size = px / ppu;
    // At 100 pixels per unit, 200 × 100 pixels with pivot (0.5, 0) give {-1, 0, 2, 1}.
    return {-sprite_->pivot.x * size.x, -sprite_->pivot.y * size.y, size.x, size.y};
}

Quad SpriteNode::world_corners() const {
    Rect r = local_rect();
    Affine t = world_transform();
    return {t.apply({r.x, r.y}), t.apply({r.x, r.y + r.h}), t.apply({r.x + r.w, r.y + r.h}),
            t.apply({r.x + r.w, r.y})};
}

Bounds SpriteNode::world_bounds() const {
    const Rect r = bounds_of(world_corners());
    return {r.center(), Vec2{r.w, r.h} / 2};
}

}  // namespace engine
