#include "engine/ui/widget.h"

#include "engine/screen.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/layout_registry.h"

namespace engine {

Quad WidgetFrame::corners() const {
    // The corners go round the rect from (x, y) by way of (x, y + h); code that reads the quad
    // relies on this order.
    return {to_screen.apply({rect.x, rect.y}), to_screen.apply({rect.x, rect.y + rect.h}),
            to_screen.apply({rect.x + rect.w, rect.y + rect.h}),
            to_screen.apply({rect.x + rect.w, rect.y})};
}

Widget::Widget(std::string name) : Node(std::move(name)), alive_(std::make_shared<bool>(true)) {}

Widget::~Widget() = default;

namespace {
Vec2 parent_size(const Widget& w) {
    if (auto* p = w.parent() ? w.parent()->as_widget() : nullptr) return p->size();
    return Screen::size();
}
}  // namespace

void Widget::set_size(Vec2 size) {
    set_size_delta(size - parent_size(*this) * (anchor_max_ - anchor_min_));
}

void Widget::fill_parent(float inset) {
    set_anchors({0, 0}, {1, 1});
    set_anchored_position({0, 0});
    set_size_delta({-2 * inset, -2 * inset});
}

// A leaf that takes no hits moves nothing else, unless a layout group places its siblings
// by its size (a rising status text changes no target).
bool Widget::may_move_hits() const {
    const Widget* arranger = parent() ? parent()->as_widget() : nullptr;
    return child_count() > 0 || takes_hits() || (arranger && arranger->arranges_children());
}

WidgetFrame Widget::place(const WidgetFrame* parent, Vec2 screen_size) const {
    Rect pr = parent ? parent->rect : Rect{0, 0, screen_size.x, screen_size.y};
    Vec2 psize{pr.w, pr.h};
    Vec2 amin = pr.min() + psize * anchor_min_;
    Vec2 amax = pr.min() + psize * anchor_max_;
    Vec2 size = (amax - amin) + size_delta_;
    // With a parent from 0 to 200, anchors 0.25 and 0.75, delta -20 and pivot 0.5, the anchors
    // fall at 50 and 150, the size is 80 and the position 100. The local rect runs from -40 to 40,
    // so its origin is the pivot and rotation and scale act around it.
    Vec2 position = amin + (amax - amin) * pivot_ + anchored_position_;
    Affine local = Affine::trs(position, rotation_, scale_);
    return {parent ? parent->to_screen * local : local,
            {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}};
}

WidgetFrame Widget::frame_on(Vec2 screen_size) const {
    const Widget* p = parent() ? parent()->as_widget() : nullptr;
    if (!p) return place(nullptr, screen_size);
    WidgetFrame pf = p->frame_on(screen_size);
    return place(&pf, screen_size);
}

WidgetFrame Widget::frame() const {
    return frame_on(Screen::size());
}

Rect Widget::screen_rect() const {
    return bounds_of(world_corners());
}

bool Widget::screen_to_local(Vec2 screen, Vec2& local) const {
    auto inverse = frame().to_screen.inverse();
    // On failure local is left untouched, so callers must check the result.
    if (!inverse) return false;
    local = inverse->apply(screen);
    return true;
}

bool Widget::contains_screen_point(Vec2 screen) const {
    WidgetFrame f = frame();
    auto inverse = f.to_screen.inverse();
    return inverse && f.rect.contains(inverse->apply(screen));
}

bool Widget::interactable_in_hierarchy() const {
    for (const Node* n = this; n; n = n->parent())
        if (auto* w = n->as_widget(); w && !w->group_interactable()) return false;
    return true;
}

void Widget::receive(std::initializer_list<PointerKind> kinds) {
    // Bits are only added, so a derived constructor extends what its base asked for.
    for (PointerKind k : kinds)
        receive_mask_ |= bit(k);
}

void Widget::listen(PointerKind kind, std::function<void(PointerEvent&)> listener) {
    // Listening also sets the mask bit, so no separate receive call is needed.
    receive_mask_ |= bit(kind);
    listeners_.emplace_back(kind, std::move(listener));
}

void Widget::handle_pointer(PointerEvent& e) {
    // The widget's own handler runs before the listeners, which therefore see the state it has
    // set.
    switch (e.kind) {
        case PointerKind::down:
            on_pointer_down(e);
            break;
        case PointerKind::up:
            on_pointer_up(e);
            break;
        case PointerKind::click:
            on_pointer_click(e);
            break;
        case PointerKind::enter:
            on_pointer_enter(e);
            break;
        case PointerKind::exit:
            on_pointer_exit(e);
            break;
        case PointerKind::begin_drag:
            on_begin_drag(e);
            break;
        case PointerKind::drag:
            on_drag(e);
            break;
        case PointerKind::end_drag:
            on_end_drag(e);
            break;
        case PointerKind::scroll:
            on_scroll(e);
            break;
    }
    // A listener may add listeners: run the ones there were when the event came.
    auto listeners = listeners_;
    for (auto& [kind, listener] : listeners)
        if (kind == e.kind) listener(e);
}

namespace {
Node* find_named(const Node& n, std::string_view name) {
    for (std::size_t i = 0; i < n.child_count(); ++i) {
        Node& c = n.child(i);
        if (c.name() == name) return &c;
        // Depth first: a match deep under the first child wins over a direct second child. The
        // starting node itself is not tested.
        if (Node* deeper = find_named(c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

Node* Widget::find_descendant(std::string_view name) const {
    return find_named(*this, name);
}

const std::string& Widget::layout_source() const {
    for (const Node* n = this; n; n = n->parent())
        if (auto* w = n->as_widget(); w && !w->layout_source_.empty()) return w->layout_source_;
    return layout_source_;
}

void Widget::bind_failed(std::string_view element, const Node* found,
                         const std::type_info& wanted) const {
    std::string file = layout_source().empty() ? "(layout made in code)" : layout_source();
    std::string what = LayoutRegistry::name_of(wanted);
    // Both paths throw: a null found means no such element, otherwise the element exists with the
    // wrong type.
    if (!found)
        throw LayoutError(file + ": element \"" + std::string(element) + "\" not found (wanted " +
                          what + ")");
    throw LayoutError(file + ": element \"" + std::string(element) + "\" is " +
                      LayoutRegistry::name_of(typeid(*found)) + ", wanted " + what);
}

}  // namespace engine
