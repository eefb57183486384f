/*
 * Measures and places children along the horizontal axis by handing both jobs to LayoutGroup's
 * line helpers. The two overrides must pass the same axis flag and spacing, or the measured size
 * would not match the placed children.
 */
#pragma once
// Lines its children up left to right, `spacing` apart.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalLayout : public LayoutGroup {
  public:
    explicit HorizontalLayout(std::string name = {}) : LayoutGroup(std::move(name)) {}

    float spacing() const { return spacing_; }
    void set_spacing(float s) {
        spacing_ = s;
        changed();
    }

  protected:
    Vec2 content_size(const std::vector<Widget*>& children) const override {
        return line_content_size(children, false, spacing_);
    }
    void arrange(const std::vector<Widget*>& children, Vec2 inner) override {
        arrange_line(children, inner, false, spacing_);
    }

  private:
    float spacing_ = 0;
};

}  // namespace engine
