/*
 * Hands both measuring and placing to the shared line helpers with the same direction flag and
 * spacing, so the reported size matches the arrangement.
 */
#pragma once
// Stacks its children top to bottom, `spacing` apart.
#include "engine/ui/layout_group.h"

namespace engine {

class VerticalLayout : public LayoutGroup {
  public:
    explicit VerticalLayout(std::string name = {}) : LayoutGroup(std::move(name)) {}

    float spacing() const { return spacing_; }
    void set_spacing(float s) {
        spacing_ = s;
        // Called after the store, so that work it sets off reads the new spacing.
        changed();
    }

  protected:
    Vec2 content_size(const std::vector<Widget*>& children) const override {
        return line_content_size(children, true, spacing_);
    }
    void arrange(const std::vector<Widget*>& children, Vec2 inner) override {
        arrange_line(children, inner, true, spacing_);
    }

  private:
    float spacing_ = 0;
};

}  // namespace engine
