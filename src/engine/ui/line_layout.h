#pragma once
// Lines its children up `spacing` apart: left to right (HorizontalLayout) or top to bottom
// (VerticalLayout).
#include "engine/ui/layout_group.h"

namespace engine {

template <bool Vertical>
class LineLayout : public LayoutGroup {
  public:
    explicit LineLayout(std::string name = {}) : LayoutGroup(std::move(name)) {}

    float spacing() const { return spacing_; }
    void set_spacing(float s) {
        spacing_ = s;
        changed();
    }

  protected:
    Vec2 content_size(const std::vector<Widget*>& children) const override {
        return line_content_size(children, Vertical, spacing_);
    }
    void arrange(const std::vector<Widget*>& children, Vec2 inner) override {
        arrange_line(children, inner, Vertical, spacing_);
    }

  private:
    float spacing_ = 0;
};

using HorizontalLayout = LineLayout<false>;
using VerticalLayout = LineLayout<true>;

}  // namespace engine
