#pragma once
// A widget that paints something (an image or a text): a colour, a tint that controls
// apply (a pressed button darkens its graphic) and whether raycasts stop at it.
#include "engine/ui/widget.h"

namespace engine {

class Graphic : public Widget {
  public:
    explicit Graphic(std::string name = {}, bool raycast_target = true)
        : Widget(std::move(name)), raycast_target_(raycast_target) {}

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void set_alpha(float a) { color_.a = a; }
    // Set by controls to show their state; multiplies the colour when drawn.
    Color tint() const { return tint_; }
    void set_tint(Color c) { tint_ = c; }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool on) {
        if (raycast_target_ == on) return;
        raycast_target_ = on;
        layout_changed();
    }
    bool takes_hits() const override { return raycast_target_; }

    bool raycast_hit(Vec2 local, const Rect& rect) const override {
        return raycast_target_ && rect.contains(local);
    }

  protected:
    // Colour × tint × the alpha handed down by canvas groups.
    Color final_color(float alpha) const {
        Color c = color_ * tint_;
        c.a *= alpha;
        return c;
    }

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycast_target_;
};

}  // namespace engine
