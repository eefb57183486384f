/*
 * Scrolls a content widget inside a clipping viewport by changing its anchored position. Drag and
 * wheel input both end in move_content(), which shifts the content freely and then pulls it back
 * into range through the normalised positions. Those are derived from extent() on each call rather
 * than stored, so they follow changes in the content's size.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

void anchor_top(Widget& content) {
    content.set_anchors({0, 1}, {1, 1});
    content.set_pivot({0, 1});
    content.set_anchored_position({0, 0});
}
}  // namespace

ScrollView::ScrollView(std::string name) : Image(std::move(name)) {
    receive(
        {PointerKind::begin_drag, PointerKind::drag, PointerKind::end_drag, PointerKind::scroll});
    set_color(Color::clear());
    viewport_ = &add_child<Widget>("viewport");
    viewport_->fill_parent();
    viewport_->set_clip_children(true);
    content_ = &viewport_->add_child<Widget>("content");
    anchor_top(*content_);
    content_->set_size_delta({0, 0});
}

void ScrollView::set_content(Widget& content) {
    // Without this return, setting the current content again while it is empty would destroy it as
    // the old one.
    if (&content == content_) return;
    Widget* old = content_;
    // Reparented before the old content is counted, so a widget taken out of the old content is
    // not destroyed with it.
    if (content.parent() != viewport_) content.set_parent(*viewport_);
    content_ = &content;
    if (old->child_count() == 0) old->destroy();
}

ScrollView::Extent ScrollView::extent() const {
    // Pending layouts run first, because a content that fits its children may not have its final
    // size yet.
    ui_tree::refresh_layouts(*content_);
    WidgetFrame view{Affine{}, viewport_->rect()};
    WidgetFrame content = content_->place(&view, {});
    return {view.rect, bounds_of(content.corners())};
}

float ScrollView::vertical_normalized_position() const {
    Extent e = extent();
    float overflow = e.content.h - e.view.h;
    if (overflow <= 0) return 1;
    // With y upwards, a view of height 100 at y 0 and content of height 400 is at the top when
    // content.y is -300. A content.y of -150 then gives 1 - 150 / 300 = 0.5.
    float top_aligned = e.view.y + e.view.h - e.content.h;
    return std::clamp(1 - (e.content.y - top_aligned) / overflow, 0.0f, 1.0f);
}

float ScrollView::horizontal_normalized_position() const {
    Extent e = extent();
    float overflow = e.content.w - e.view.w;
    if (overflow <= 0) return 0;
    return std::clamp((e.view.x - e.content.x) / overflow, 0.0f, 1.0f);
}

void ScrollView::set_vertical_normalized_position(float v) {
    set_position(horizontal_normalized_position(), v, true);
}

void ScrollView::set_horizontal_normalized_position(float h) {
    set_position(h, vertical_normalized_position(), true);
}

void ScrollView::set_position(float h, float v, bool notify) {
    h = std::clamp(h, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    Extent e = extent();
    float want_y =
        e.view.y + e.view.h - e.content.h + (1 - v) * std::max(0.0f, e.content.h - e.view.h);
    // Content smaller than the view has no overflow, so it rests at the left and top whatever h
    // and v are.
    float want_x = e.view.x - h * std::max(0.0f, e.content.w - e.view.w);
    Vec2 before = content_->anchored_position();
    // Applies the distance still to go rather than an absolute position, so the content's own
    // anchors and pivot need not be known.
    Vec2 after = before + Vec2{want_x - e.content.x, want_y - e.content.y};
    content_->set_anchored_position(after);
    if (notify && after != before) on_value_changed.invoke({h, v});
}

void ScrollView::move_content(Vec2 delta) {
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    Vec2 before = content_->anchored_position();
    content_->set_anchored_position(before + delta);
    // Clamping through the normalised positions keeps the content inside the view.
    float h = horizontal_normalized_position(), v = vertical_normalized_position();
    set_position(h, v, false);
    // Compared with the position before the shift, and set_position() is kept quiet, so pushing
    // against an end that puts the content back raises no event.
    if (content_->anchored_position() != before) on_value_changed.invoke({h, v});
}

bool ScrollView::pointer_in_viewport(Vec2 screen, Vec2& local) const {
    return viewport_->screen_to_local(screen, local);
}

void ScrollView::on_begin_drag(PointerEvent& e) {
    // From where the press began, so the content keeps up with the finger exactly.
    pointer_in_viewport(e.press_position, drag_pointer_start_);
    drag_content_start_ = content_->anchored_position();
}

void ScrollView::on_drag(PointerEvent& e) {
    Vec2 local;
    if (!pointer_in_viewport(e.position, local)) return;
    // Measured from the start of the drag, not from the last frame, so movement lost to clamping
    // does not build up: the content follows again once the pointer comes back into range.
    Vec2 target = drag_content_start_ + (local - drag_pointer_start_);
    move_content(target - content_->anchored_position());
}

void ScrollView::on_scroll(PointerEvent& e) {
    float step = e.scroll * sensitivity_;
    // A positive scroll lowers the content, which brings the view nearer its top; one notch at
    // sensitivity 60 is 60 units. The wheel drives the horizontal axis only when vertical
    // scrolling is off.
    move_content(vertical_ ? Vec2{0, -step} : Vec2{step, 0});
}

}  // namespace engine
