#pragma once
// A node of the widget toolkit: a rectangle laid out in its parent's rectangle by a
// rect transform (anchors, pivot, anchored position, size delta, scale, rotation).
//
// Units: a widget's own units are its canvas's reference units; the canvas maps them to
// screen pixels (origin bottom-left, y up). A widget with no widget parent is laid out
// in the screen's rectangle, in pixels.
//
// Pointer events: a widget receives the kinds it declares, by calling receive({...}) in
// its constructor and overriding the matching on_pointer_* hooks, or by listen(kind, fn)
// from outside. The event system hands each event to the nearest widget up the parent
// chain (from the front-most hit) that receives that kind.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "engine/ui/affine.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer_event.h"

namespace engine {

// Where a widget is on screen: its rect (in its own units, pivot at the origin) and the
// transform from those units to screen pixels.
struct WidgetFrame {
    Affine to_screen;
    Rect rect;
    Quad corners() const;
};

class Widget : public Node {
  public:
    explicit Widget(std::string name = {});
    ~Widget() override;
    Widget* as_widget() override { return this; }
    const Widget* as_widget() const override { return this; }

    // ---- rect transform ----
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchored_position() const { return anchored_position_; }
    Vec2 size_delta() const { return size_delta_; }
    Vec2 local_scale() const { return scale_; }
    float rotation() const { return rotation_; }  // degrees about z, counter-clockwise
    void set_anchor_min(Vec2 v) { set_placement(anchor_min_, v); }
    void set_anchor_max(Vec2 v) { set_placement(anchor_max_, v); }
    void set_anchors(Vec2 min, Vec2 max) {
        set_placement(anchor_min_, min);
        set_placement(anchor_max_, max);
    }
    void set_pivot(Vec2 v) { set_placement(pivot_, v); }
    void set_anchored_position(Vec2 v) { set_motion(anchored_position_, v); }
    void set_size_delta(Vec2 v) { set_placement(size_delta_, v); }
    void set_local_scale(Vec2 v) { set_motion(scale_, v); }
    void set_rotation(float degrees) { set_motion(rotation_, degrees); }
    // Sets the size delta so that the rect gets this size under the current anchors.
    void set_size(Vec2 size);
    // Stretches over the parent's rect, inset by `inset` on every side.
    void fill_parent(float inset = 0);

    // The rect in its own units, pivot at the origin.
    Rect rect() const { return frame().rect; }
    Vec2 size() const { return {rect().w, rect().h}; }
    // The four corners on screen (bottom-left, top-left, top-right, bottom-right).
    Quad world_corners() const { return frame().corners(); }
    // The smallest screen rectangle holding the corners.
    Rect screen_rect() const;
    // Screen point → own units (pivot at the origin); false when the widget is squashed flat.
    bool screen_to_local(Vec2 screen, Vec2& local) const;
    Vec2 local_to_screen(Vec2 local) const { return frame().to_screen.apply(local); }
    bool contains_screen_point(Vec2 screen) const;

    WidgetFrame frame() const;
    WidgetFrame frame_on(Vec2 screen_size) const;
    // Lays this widget out in its parent's frame (nullptr: no widget parent).
    virtual WidgetFrame place(const WidgetFrame* parent, Vec2 screen_size) const;

    // ---- what the toolkit asks of each kind of widget ----
    // True when a raycast at this local point (own units) stops at this widget.
    virtual bool raycast_hit(Vec2 /*local*/, const Rect& /*rect*/) const { return false; }
    // Appends this widget's own draw commands (not its children's).
    virtual void draw(const WidgetFrame& /*frame*/, float /*alpha*/,
                      std::vector<DrawCommand>& /*out*/) const {}
    // The size a layout group gives this widget when it controls its size.
    virtual Vec2 preferred_size() const { return size(); }
    // The same for the widget at `size` (a layout group knows its children's sizes; a
    // text wraps at that width), without placing it on screen again.
    virtual Vec2 preferred_size_at(Vec2 /*size*/) const { return preferred_size(); }
    // Where a layout file puts this element's children (a scroll view: its content).
    virtual Widget& children_root() { return *this; }
    // Canvas groups answer these: the alpha handed down, whether raycasts may stop
    // inside, whether the controls inside may be used.
    virtual float group_alpha() const { return 1; }
    virtual bool group_blocks_raycasts() const { return true; }
    virtual bool group_interactable() const { return true; }
    // True for a canvas drawn as a layer of its own.
    virtual bool is_layer() const { return false; }
    // Layout groups rebuild here when their children changed.
    virtual void refresh_layout() {}
    // True for a layout group: its children's sizes place their siblings.
    virtual bool arranges_children() const { return false; }
    // True when a raycast may stop at this widget itself (a graphic that takes hits).
    virtual bool takes_hits() const { return false; }

    // Children are drawn and hit only inside this widget's screen rect (scroll viewports).
    bool clips_children() const { return clips_children_; }
    void set_clip_children(bool clip) { set_placement(clips_children_, clip); }
    // False when an enclosing canvas group is not interactable.
    bool interactable_in_hierarchy() const;

    // ---- pointer events ----
    void listen(PointerKind kind, std::function<void(PointerEvent&)> listener);
    bool receives(PointerKind kind) const { return (receive_mask_ & bit(kind)) != 0; }
    // Runs the hook for the event's kind, then the listeners (the event system calls it).
    void handle_pointer(PointerEvent& event);
    // Focus, as the event system's selected widget (input fields).
    virtual void on_select() {}
    virtual void on_deselect() {}

    // Expires when the widget is deleted (see WidgetRef).
    std::weak_ptr<const bool> lifetime() const { return alive_; }

    // ---- layouts ----
    // The descendant with this element name, as T; throws LayoutError naming the layout
    // file and the element when it is missing or of another type. Never nullptr.
    template <class T>
    T* bind(std::string_view element) const {
        Node* found = find_descendant(element);
        if (auto* t = dynamic_cast<T*>(found)) return t;
        bind_failed(element, found, typeid(T));
    }
    Node* find_descendant(std::string_view name) const;
    // The layout file this widget (or its nearest ancestor) was made from.
    const std::string& layout_source() const;
    void set_layout_source(std::string file) { layout_source_ = std::move(file); }

  protected:
    // Sets what decides where the widget lies, or what of it the pointer can hit.
    template <class T>
    void set_placement(T& field, const T& value) {
        if (field == value) return;
        field = value;
        placement_changed();
    }
    // The same for what moves, turns or scales the widget and changes no size.
    template <class T>
    void set_motion(T& field, const T& value) {
        if (field == value) return;
        field = value;
        if (may_move_hits()) layout_moved();
    }
    // The layout version grows, unless nothing the pointer can hit moves with this widget.
    void placement_changed() {
        if (may_move_hits()) layout_changed();
    }
    bool may_move_hits() const;
    void receive(std::initializer_list<PointerKind> kinds);
    virtual void on_pointer_down(PointerEvent&) {}
    virtual void on_pointer_up(PointerEvent&) {}
    virtual void on_pointer_click(PointerEvent&) {}
    virtual void on_pointer_enter(PointerEvent&) {}
    virtual void on_pointer_exit(PointerEvent&) {}
    virtual void on_begin_drag(PointerEvent&) {}
    virtual void on_drag(PointerEvent&) {}
    virtual void on_end_drag(PointerEvent&) {}
    virtual void on_scroll(PointerEvent&) {}

  private:
    static unsigned bit(PointerKind kind) { return 1u << static_cast<unsigned>(kind); }
    [[noreturn]] void bind_failed(std::string_view element, const Node* found,
                                  const std::type_info& wanted) const;

    Vec2 anchor_min_{0.5f, 0.5f}, anchor_max_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchored_position_, size_delta_{100, 100}, scale_{1, 1};
    float rotation_ = 0;
    bool clips_children_ = false;
    unsigned receive_mask_ = 0;
    std::vector<std::pair<PointerKind, std::function<void(PointerEvent&)>>> listeners_;
    std::shared_ptr<const bool> alive_;
    std::string layout_source_;
};

// Watches a widget without owning it: get() is nullptr once it is deleted.
class WidgetRef {
  public:
    WidgetRef() = default;
    WidgetRef(Widget* w) : widget_(w), alive_(w ? w->lifetime() : std::weak_ptr<const bool>{}) {}
    Widget* get() const { return alive_.expired() ? nullptr : widget_; }
    bool operator==(const Widget* w) const { return get() == w; }

  private:
    Widget* widget_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

// Puts a widget `x`, `y` from its parent's top-left corner (y down), `w` × `h` big: the
// way screens built in code (the gallery, the benchmarks) are laid out.
template <class W>
W& place_at(W& widget, float x, float y, float w, float h) {
    widget.set_anchors({0, 1}, {0, 1});
    widget.set_pivot({0, 1});
    widget.set_anchored_position({x, -y});
    widget.set_size_delta({w, h});
    return widget;
}

}  // namespace engine
