#pragma once
// Arranges its active child widgets (the base of the vertical, horizontal and grid
// layouts). Children are placed from the group's top-left corner, inside its padding.
// A group rebuilds on its own before drawing and raycasting when its children, their
// sizes or its own size changed; rebuild() does it at once (to read positions now).
// fit_width / fit_height resize the group to what its children need (scroll content).
#include <cstdint>
#include <vector>

#include "engine/ui/ui_types.h"
#include "engine/ui/widget.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Widget {
  public:
    explicit LayoutGroup(std::string name = {}) : Widget(std::move(name)) {}

    Padding padding() const { return padding_; }
    void set_padding(Padding p) {
        padding_ = p;
        changed();
    }
    TextAnchor child_alignment() const { return alignment_; }
    void set_child_alignment(TextAnchor a) {
        alignment_ = a;
        changed();
    }
    // The group sets its children's width / height (a grid always sets both).
    bool control_child_width() const { return control_width_; }
    void set_control_child_width(bool on) {
        control_width_ = on;
        changed();
    }
    bool control_child_height() const { return control_height_; }
    void set_control_child_height(bool on) {
        control_height_ = on;
        changed();
    }
    bool fit_width() const { return fit_width_; }
    void set_fit_width(bool on) {
        fit_width_ = on;
        changed();
    }
    bool fit_height() const { return fit_height_; }
    void set_fit_height(bool on) {
        fit_height_ = on;
        changed();
    }

    void rebuild();
    // Rebuilds when anything it depends on changed since the last rebuild.
    void rebuild_if_changed();
    void refresh_layout() override { rebuild_if_changed(); }
    bool arranges_children() const override { return true; }

    // What the children need, padding included.
    Vec2 preferred_size() const override;

  protected:
    // What the children need inside the padding.
    virtual Vec2 content_size(const std::vector<Widget*>& children) const = 0;
    // Places the children; `inner` is the space inside the padding.
    virtual void arrange(const std::vector<Widget*>& children, Vec2 inner) = 0;
    void changed() {
        dirty_ = true;
        layout_changed();
    }

    // Children laid out by the group: active widgets, in sibling order.
    std::vector<Widget*> laid_out_children() const;
    // Puts a child with its top-left corner at `offset` from the group's top-left corner
    // (y counted downwards, padding not added) and gives it this size.
    void put(Widget& child, Vec2 offset, Vec2 size) const;
    // Offset of a block of `block` size inside the padding, per the child alignment.
    Vec2 aligned_offset(Vec2 block, Vec2 inner) const;
    // Lays the children out in one line (vertical: top to bottom, else left to right).
    Vec2 line_content_size(const std::vector<Widget*>& children, bool vertical,
                           float spacing) const;
    void arrange_line(const std::vector<Widget*>& children, Vec2 inner, bool vertical,
                      float spacing);
    // A child's size in this group's rect `own` (cheaper than child.size()).
    static Vec2 child_size(const Widget& child, const Rect& own);

  private:
    std::uint64_t signature() const;

    Padding padding_;
    TextAnchor alignment_ = TextAnchor::upper_left;
    bool control_width_ = false, control_height_ = false;
    bool fit_width_ = false, fit_height_ = false;
    bool dirty_ = true;
    std::uint64_t last_signature_ = 0;
};

}  // namespace engine
