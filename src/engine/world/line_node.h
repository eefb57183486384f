#pragma once
// A straight line between two points with a width at each end (world units). The points
// are in the world, or relative to the node when use_world_space is off.
#include "engine/world/world_node.h"

namespace engine {

class LineNode : public WorldNode {
  public:
    explicit LineNode(std::string name = {}) : WorldNode(std::move(name)) {}

    Vec2 start() const { return start_; }
    Vec2 end() const { return end_; }
    void set_points(Vec2 start, Vec2 end) {
        start_ = start;
        end_ = end;
    }
    float start_width() const { return start_width_; }
    float end_width() const { return end_width_; }
    void set_widths(float start, float end) {
        start_width_ = start;
        end_width_ = end;
    }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }
    bool use_world_space() const { return use_world_space_; }
    void set_use_world_space(bool on) { use_world_space_ = on; }

    Vec2 world_start() const { return use_world_space_ ? start_ : world_transform().apply(start_); }
    Vec2 world_end() const { return use_world_space_ ? end_ : world_transform().apply(end_); }

  private:
    Vec2 start_, end_;
    float start_width_ = 0.1f, end_width_ = 0.1f;
    Color color_ = Color::white();
    int sort_order_ = 0;
    bool use_world_space_ = true;
};

}  // namespace engine
