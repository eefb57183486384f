#pragma once
// A sprite in the world. Its size in world units is the sprite's pixels divided by its
// pixels per unit, placed by the sprite's pivot.
#include "engine/texture.h"
#include "engine/ui/draw_list.h"
#include "engine/world/world_node.h"

namespace engine {

// An axis-aligned box: centre and half-extents.
struct Bounds {
    Vec2 center;
    Vec2 extents;
    Vec2 size() const { return extents * 2; }
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    bool contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

class SpriteNode : public WorldNode {
  public:
    explicit SpriteNode(std::string name = {}) : WorldNode(std::move(name)) {}

    const SpriteRef& sprite() const { return sprite_; }
    void set_sprite(SpriteRef s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // Higher draws in front; ties keep tree order.
    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }

    // The sprite's rectangle in its own units (before the node's transform).
    Rect local_rect() const;
    // The four corners in the world (bottom-left, top-left, top-right, bottom-right).
    Quad world_corners() const;
    // The box around the sprite in the world (a point at the position without a sprite).
    Bounds world_bounds() const;

  private:
    SpriteRef sprite_;
    Color color_ = Color::white();
    int sort_order_ = 0;
};

}  // namespace engine
