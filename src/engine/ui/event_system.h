#pragma once
// Turns the pointer into widget events. Each frame it reads engine::Input — the first
// touch while a finger is down, else the mouse — raycasts the canvases and sends
// down / up / click / enter / exit / begin-drag / drag / end-drag / scroll to the nearest
// widget up the parent chain (from the front-most hit) that receives that kind.
//
// A click needs the press and the release on the same click receiver. A drag starts
// once the pointer has moved drag_threshold pixels (a finger: at least 8 points, the
// wobble of a fingertip that means to tap); when the drag goes to another
// widget than the press (a scroll view around a button), the press is let go: the
// pressed widget gets its up and no click.
#include <algorithm>
#include <span>
#include <vector>

#include "engine/node.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/widget.h"

namespace engine {

class EventSystem : public Node {
  public:
    explicit EventSystem(std::string name = "EventSystem") : Node(std::move(name)) {}

    // The enabled event system made last, or nullptr.
    static EventSystem* current();

    // Every widget under the screen point, front-most first: canvases by sort order
    // (highest first), within a canvas later siblings and deeper widgets first.
    std::vector<RaycastHit> raycast_all(Vec2 screen_point) const;
    // The same over given trees on a screen of a given size.
    static std::vector<RaycastHit> raycast_all(std::span<Node* const> roots, Vec2 screen_size,
                                               Vec2 screen_point);

    // The focused widget (an input field being edited), or nullptr.
    Widget* selected() const { return selected_.get(); }
    void set_selected(Widget* widget);

    float drag_threshold() const { return drag_threshold_; }
    // How far a fingertip that means to tap may wobble: 8 points, in pixels.
    static float finger_slop();
    // The threshold for a finger: drag_threshold, or finger_slop() if that is more.
    float finger_drag_threshold() const { return std::max(drag_threshold_, finger_slop()); }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels; }
    // The widget the pointer went down on this press, or nullptr.
    Widget* pressed() const { return down_target_.get(); }
    bool dragging() const { return dragging_; }

  protected:
    void on_enable() override;
    void on_disable() override;
    void update(float dt) override;

  private:
    struct Sample {
        bool present = false;  // a touch is on the screen, or there is a mouse
        int id = -1;
        Vec2 position;
        bool down = false, up = false, canceled = false;
    };
    Sample sample();
    void update_hover(const WidgetRef& front, const Sample& s);
    void press(const WidgetRef& front, const Sample& s);
    void move(const WidgetRef& front, const Sample& s);
    void release(const WidgetRef& front, const Sample& s);
    void send(Widget* target, PointerKind kind, const Sample& s, Widget* front, float scroll = 0);
    bool pointer_target_may_change(const Sample& s, float wheel) const;
    std::vector<RaycastHit> raycast_here(Vec2 point);

    std::vector<WidgetRef> hovered_;
    WidgetRef down_target_, click_target_, drag_target_, selected_;
    bool pressing_ = false, dragging_ = false, click_eligible_ = false;
    int pressed_id_ = -1;
    bool touch_used_ = false;  // the last pointer was a finger: the mouse does not hover
    Vec2 press_position_, last_position_;
    RaycastHit front_hit_;
    // The front-most hit is looked for again only when the pointer moved or changed, or
    // the widgets may have moved under it (the layout version, the screen's size).
    WidgetRef front_widget_;
    bool hit_present_ = false;
    Vec2 hit_position_, hit_screen_;
    std::uint64_t hit_version_ = 0;
    // The layout groups are refreshed before that only when a size may have changed.
    std::uint64_t refreshed_version_ = ~std::uint64_t{0};
    Vec2 refreshed_screen_;
    float drag_threshold_ = 10;
};

// The nearest widget from `from` up the parent chain that receives `kind`.
Widget* find_receiver(Widget* from, PointerKind kind);

}  // namespace engine
