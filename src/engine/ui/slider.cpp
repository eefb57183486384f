/*
 * Every change of value, from code or pointer, ends in apply, which limits it, moves the visuals
 * and may notify. A press or drag is turned into a 0 to 1 fraction of the bar's width and takes
 * the same route through set_normalized_value.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace engine {

Slider::Slider(std::string name) : Selectable(std::move(name)) {
    receive({PointerKind::begin_drag, PointerKind::drag});
    set_color({0.8f, 0.8f, 0.8f, 1});
    fill_ = &add_child<Image>("fill");
    fill_->set_raycast_target(false);
    handle_ = &add_child<Image>("handle");
    handle_->set_raycast_target(false);
    handle_->set_size_delta({40, 20});
    place_visuals();
}

void Slider::set_range(float min, float max) {
    min_ = min;
    // A reversed range collapses onto min: (5, 2) becomes 5 to 5.
    max_ = std::max(min, max);
    apply(value_, true);
}

void Slider::set_whole_numbers(bool on) {
    whole_numbers_ = on;
    apply(value_, true);
}

void Slider::set_value(float v) {
    apply(v, true);
}

void Slider::set_value_without_notify(float v) {
    apply(v, false);
}

float Slider::normalized_value() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::set_normalized_value(float t) {
    set_value(min_ + (max_ - min_) * t);
}

void Slider::apply(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    if (whole_numbers_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    place_visuals();
    // Invoked last, so listeners see the new value and visuals already in place.
    if (changed && notify) on_value_changed.invoke(value_);
}

void Slider::place_visuals() {
    float t = normalized_value();
    // With range 0 to 10 and value 4, t is 0.4: the fill spans the left 40% and the handle's
    // anchors both sit there.
    fill_->set_anchors({0, 0}, {t, 1});
    fill_->set_anchored_position({0, 0});
    fill_->set_size_delta({0, 0});
    handle_->set_anchors({t, 0}, {t, 1});
    handle_->set_anchored_position({0, 0});
}

void Slider::follow_pointer(Vec2 screen) {
    Vec2 local;
    if (!is_interactable() || !screen_to_local(screen, local)) return;
    Rect r = rect();
    // With r.x = -100 and r.w = 200, local.x = -50 gives 0.25.
    if (r.w > 0) set_normalized_value(std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f));
}

void Slider::on_pointer_down(PointerEvent& e) {
    Selectable::on_pointer_down(e);
    follow_pointer(e.position);
}

void Slider::on_drag(PointerEvent& e) {
    follow_pointer(e.position);
}

}  // namespace engine
