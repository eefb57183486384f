#pragma once
// A node placed in the 2D world: position, scale and rotation (degrees, counter-clockwise)
// relative to the nearest world-node ancestor (the world origin when there is none).
#include "engine/node.h"
#include "engine/ui/affine.h"

namespace engine {

class WorldNode : public Node {
  public:
    explicit WorldNode(std::string name = {}) : Node(std::move(name)) {}

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; }
    float rotation() const { return rotation_; }
    void set_rotation(float degrees) { rotation_ = degrees; }

    Affine local_transform() const { return Affine::trs(position_, rotation_, scale_); }
    Affine world_transform() const;
    Vec2 world_position() const { return world_transform().apply({0, 0}); }
    void set_world_position(Vec2 p);

  private:
    Vec2 position_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
};

}  // namespace engine
