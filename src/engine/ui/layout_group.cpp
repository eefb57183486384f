#include "engine/ui/layout_group.h"

#include <cstring>

namespace engine {

std::vector<Widget*> LayoutGroup::laid_out_children() const {
    std::vector<Widget*> out;
    for (std::size_t i = 0; i < child_count(); ++i)
        if (auto* w = child(i).as_widget(); w && w->active_self() && !w->destroy_pending())
            out.push_back(w);
    return out;
}

Vec2 LayoutGroup::preferred_size() const {
    Vec2 c = content_size(laid_out_children());
    return {c.x + padding_.left + padding_.right, c.y + padding_.top + padding_.bottom};
}

void LayoutGroup::put(Widget& child, Vec2 offset, Vec2 size) const {
    child.set_anchors({0, 1}, {0, 1});
    child.set_size_delta(size);
    Vec2 p = child.pivot();
    // Both anchors sit on the top-left corner and y grows upwards, so a downward offset is negated
    // and the pivot's share of the size added. Offset (10, 20), size (100, 40) and pivot (0.5,
    // 0.5) give (60, -40).
    child.set_anchored_position({offset.x + p.x * size.x, -(offset.y + (1 - p.y) * size.y)});
}

Vec2 LayoutGroup::aligned_offset(Vec2 block, Vec2 inner) const {
    int a = static_cast<int>(alignment_);
    // Relies on TextAnchor counting row by row, three to a row: value 5 gives fx = 1 and fy = 0.5.
    float fx = (a % 3) / 2.0f, fy = (a / 3) / 2.0f;  // 0 left/upper … 1 right/lower
    return {padding_.left + (inner.x - block.x) * fx, padding_.top + (inner.y - block.y) * fy};
}

namespace {
float along(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float across(Vec2 v, bool vertical) {
    return vertical ? v.x : v.y;
}
Vec2 make(float along_axis, float across_axis, bool vertical) {
    return vertical ? Vec2{across_axis, along_axis} : Vec2{along_axis, across_axis};
}
}  // namespace

Vec2 LayoutGroup::line_content_size(const std::vector<Widget*>& children, bool vertical,
                                    float spacing) const {
    float length = 0, thickness = 0;
    bool control_along = vertical ? control_height_ : control_width_;
    bool control_across = vertical ? control_width_ : control_height_;
    Rect own = rect();
    for (Widget* c : children) {
        Vec2 now = child_size(*c, own);
        Vec2 pref = control_along || control_across ? c->preferred_size_at(now) : now;
        length += along(control_along ? pref : now, vertical);
        thickness = std::max(thickness, across(control_across ? pref : now, vertical));
    }
    if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
    return make(length, thickness, vertical);
}

void LayoutGroup::arrange_line(const std::vector<Widget*>& children, Vec2 inner, bool vertical,
                               float spacing) {
    bool control_along = vertical ? control_height_ : control_width_;
    bool control_across = vertical ? control_width_ : control_height_;
    // Sizes first: a wrapped text needs its width before it knows its height.
    std::vector<Vec2> sizes;
    float length = 0;
    Rect own = rect();
    for (Widget* c : children) {
        Vec2 s = child_size(*c, own);
        if (control_across) {
            s = make(along(s, vertical), across(inner, vertical), vertical);
            c->set_size(s);
        }
        if (control_along)
            s = make(along(c->preferred_size(), vertical), across(s, vertical), vertical);
        sizes.push_back(s);
        length += along(s, vertical);
    }
    if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
    // The block is given the full cross size, so alignment shifts the line as a whole only along
    // its direction.
    Vec2 start = aligned_offset(make(length, across(inner, vertical), vertical), inner);
    float at = along(start, vertical);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        // Across the line each child is aligned on its own.
        Vec2 own = aligned_offset(s, inner);
        Vec2 offset = vertical ? Vec2{own.x, at} : Vec2{at, own.y};
        put(*children[i], offset, s);
        at += along(s, vertical) + spacing;
    }
}

std::uint64_t LayoutGroup::signature() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    Rect own = rect();
    mix(&own, sizeof own);
    bool measured = control_width_ || control_height_ || fit_width_ || fit_height_;
    for (Widget* c : laid_out_children()) {
        Vec2 now = child_size(*c, own);
        Vec2 s[3] = {measured ? c->preferred_size_at(now) : now, now, c->pivot()};
        mix(&c, sizeof c);
        mix(s, sizeof s);
    }
    return h;
}

Vec2 LayoutGroup::child_size(const Widget& child, const Rect& own) {
    WidgetFrame frame{Affine{}, own};
    Rect r = child.place(&frame, {}).rect;
    return {r.w, r.h};
}

void LayoutGroup::rebuild() {
    auto arrange_now = [this] {
        Vec2 own = size();
        arrange(laid_out_children(),
                {own.x - padding_.left - padding_.right, own.y - padding_.top - padding_.bottom});
    };
    arrange_now();
    if (fit_width_ || fit_height_) {
        // Measured after arranging: a child given its width knows its height.
        Vec2 want = preferred_size(), now = size();
        set_size({fit_width_ ? want.x : now.x, fit_height_ ? want.y : now.y});
        // The new size changes the inner space, so stretched or aligned children must be placed
        // again.
        arrange_now();
    }
    dirty_ = false;
    // Taken last, so the sizes this rebuild has just set do not count as a change at the next
    // check.
    last_signature_ = signature();
}

void LayoutGroup::rebuild_if_changed() {
    if (dirty_ || signature() != last_signature_) rebuild();
}

}  // namespace engine
