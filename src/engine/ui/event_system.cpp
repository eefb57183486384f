#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {
// In order of enabling: a system that is disabled and enabled again moves to the back and so
// becomes the current one.
std::vector<EventSystem*>& enabled_systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

bool usable(Widget* w) {
    return w && w->live() && w->active_in_hierarchy();
}
}  // namespace

Widget* find_receiver(Widget* from, PointerKind kind) {
    for (Node* n = from; n; n = n->parent())
        if (auto* w = n->as_widget(); w && w->receives(kind)) return w;
    return nullptr;
}

EventSystem* EventSystem::current() {
    auto& systems = enabled_systems();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::on_enable() {
    enabled_systems().push_back(this);
}

void EventSystem::on_disable() {
    // Leaves the list before the focus is dropped, so an on_deselect handler no longer gets this
    // system from current().
    std::erase(enabled_systems(), this);
    set_selected(nullptr);
}

std::vector<RaycastHit> EventSystem::raycast_all(std::span<Node* const> roots, Vec2 screen_size,
                                                 Vec2 point) {
    auto layers = ui_tree::layers(roots);
    ui_tree::refresh_layouts(layers);
    return ui_tree::raycast(layers, screen_size, point);
}

std::vector<RaycastHit> EventSystem::raycast_all(Vec2 point) const {
    App* app = App::current();
    if (!app) return {};
    Node* roots[] = {&app->kept_root(), &app->scene_root()};
    return raycast_all(roots, app->backend().screen_size(), point);
}

// As raycast_all, but the layout groups are looked at only when a size may have changed
// since they last were (the version is taken first: a rebuild that changes more is looked
// at again next frame). Moving portraits and rising texts change no size.
std::vector<RaycastHit> EventSystem::raycast_here(Vec2 point) {
    App* app = App::current();
    if (!app) return {};
    Node* roots[] = {&app->kept_root(), &app->scene_root()};
    const Vec2 screen = app->backend().screen_size();
    auto layers = ui_tree::layers(roots);
    if (Node::size_version() != refreshed_version_ || !(screen == refreshed_screen_)) {
        refreshed_version_ = Node::size_version();
        refreshed_screen_ = screen;
        ui_tree::refresh_layouts(layers);
    }
    return ui_tree::raycast(layers, screen, point);
}

void EventSystem::set_selected(Widget* widget) {
    Widget* old = selected_.get();
    if (old == widget) return;
    // Stored before the callbacks, so a handler that asks selected() sees the new focus and a
    // nested call with the same widget returns at once.
    selected_ = widget;
    if (old) old->on_deselect();
    if (widget) widget->on_select();
}

EventSystem::Sample EventSystem::sample() {
    const Input& in = Input::current();
    Sample s;
    if (in.touch_count() > 0) {
        // Outlasts the touch: once the finger lifts, no pointer is present until a mouse button
        // goes down, so nothing hovers where the finger was.
        touch_used_ = true;
        Touch t = in.touch(0);
        s = {true,
             t.finger_id,
             t.position,
             t.phase == TouchPhase::began,
             t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled,
             t.phase == TouchPhase::canceled};
        return s;
    }
    if (in.button_down() || in.button_held()) touch_used_ = false;
    s.present = !touch_used_;
    s.position = in.pointer_position();
    s.down = in.button_down();
    s.up = in.button_up();
    return s;
}

void EventSystem::send(Widget* target, PointerKind kind, const Sample& s, Widget* front,
                       float scroll) {
    if (!usable(target)) return;
    PointerEvent e;
    e.kind = kind;
    e.pointer_id = s.id;
    e.position = s.position;
    e.delta = s.position - last_position_;
    e.press_position = press_position_;
    e.scroll = scroll;
    e.dragging = dragging_;
    // The hit goes along while `front` is still the widget it was found on; otherwise the event
    // carries an empty hit.
    e.hit = front == front_hit_.widget ? front_hit_ : RaycastHit{};
    e.press_target = down_target_.get();
    target->handle_pointer(e);
}

void EventSystem::update(float) {
    Sample s = sample();
    // The pointer that pressed is gone (the first finger changed): let the press go.
    if (pressing_ && (!s.present || s.id != pressed_id_))
        release({}, {true, pressed_id_, last_position_, false, true, true});
    const float wheel = Input::current().scroll_delta();
    if (pointer_target_may_change(s, wheel)) {
        std::vector<RaycastHit> hits;
        if (s.present) hits = raycast_here(s.position);
        front_hit_ = hits.empty() ? RaycastHit{} : hits.front();
        front_widget_ = front_hit_.widget;
        hit_present_ = s.present;
        hit_position_ = s.position;
        hit_screen_ = App::current() ? App::current()->backend().screen_size() : Vec2{};
        hit_version_ = Node::layout_version();  // after the layouts the raycast refreshed
    }
    // Any handler may delete the widget under the pointer: each step asks the ref anew.
    WidgetRef front = front_widget_;

    if (s.down && !pressing_) press(front, s);
    if (pressing_ && s.position != last_position_) move(front, s);
    update_hover(front, s);
    if (s.up && pressing_) release(front, s);

    if (Widget* f = front.get(); wheel != 0 && f)
        send(find_receiver(f, PointerKind::scroll), PointerKind::scroll, s, f, wheel);
    last_position_ = s.position;
}

// Presses, releases and the wheel always look; a still pointer over still widgets finds
// what it found last frame.
bool EventSystem::pointer_target_may_change(const Sample& s, float wheel) const {
    App* app = App::current();
    const Vec2 screen = app ? app->backend().screen_size() : Vec2{};
    return s.down || s.up || wheel != 0 || s.present != hit_present_ ||
           s.position != hit_position_ || !(screen == hit_screen_) ||
           Node::layout_version() != hit_version_ || (front_hit_.widget && !front_widget_.get());
}

void EventSystem::update_hover(const WidgetRef& front, const Sample& s) {
    // A finger hovers only while it touches; the mouse always.
    bool finger_left = s.id >= 0 && s.up;
    std::vector<WidgetRef> now;
    if (!finger_left)
        for (Node* n = front.get(); n; n = n->parent())
            if (auto* w = n->as_widget()) now.emplace_back(w);
    auto holds = [](const std::vector<WidgetRef>& refs, Widget* w) {
        return std::find(refs.begin(), refs.end(), w) != refs.end();
    };
    for (auto& ref : hovered_)
        if (Widget* w = ref.get(); w && !holds(now, w) && w->receives(PointerKind::exit))
            send(w, PointerKind::exit, s, front.get());
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (Widget* w = it->get(); w && !holds(hovered_, w) && w->receives(PointerKind::enter))
            send(w, PointerKind::enter, s, front.get());
    hovered_ = std::move(now);
}

void EventSystem::press(const WidgetRef& front_ref, const Sample& s) {
    pressing_ = true;
    pressed_id_ = s.id;
    dragging_ = false;
    click_eligible_ = true;
    // Setting last_position_ too gives the down event a zero delta and keeps move() from running
    // in the same frame.
    press_position_ = last_position_ = s.position;
    Widget* front = front_ref.get();
    down_target_ = find_receiver(front, PointerKind::down);
    click_target_ = find_receiver(front, PointerKind::click);
    drag_target_ = find_receiver(front, PointerKind::drag);
    if (!drag_target_.get()) drag_target_ = find_receiver(front, PointerKind::begin_drag);
    // A press outside the focused widget takes the focus away.
    if (Widget* sel = selected_.get()) {
        bool inside = false;
        for (Node* n = front; n && !inside; n = n->parent())
            inside = n == sel;
        if (!inside) set_selected(nullptr);
    }
    send(down_target_.get(), PointerKind::down, s, front_ref.get());
}

float EventSystem::finger_slop() {
    constexpr float kFingerSlopPoints = 8;
    return kFingerSlopPoints * Screen::pixel_density();
}

void EventSystem::move(const WidgetRef& front, const Sample& s) {
    Widget* drag = drag_target_.get();
    if (!drag) return;
    const float threshold = s.id >= 0 ? finger_drag_threshold() : drag_threshold_;
    if (!dragging_ && distance(s.position, press_position_) >= threshold) {
        dragging_ = true;
        if (Widget* down = down_target_.get(); down && down != drag) {
            send(down, PointerKind::up, s, front.get());
            down_target_ = nullptr;
        }
        if (click_target_ != drag_target_.get()) click_eligible_ = false;
        send(drag_target_.get(), PointerKind::begin_drag, s, front.get());
    }
    if (dragging_) send(drag_target_.get(), PointerKind::drag, s, front.get());
}

void EventSystem::release(const WidgetRef& front, const Sample& s) {
    send(down_target_.get(), PointerKind::up, s, front.get());
    Widget* click = click_target_.get();
    if (click_eligible_ && !s.canceled && click &&
        find_receiver(front.get(), PointerKind::click) == click)
        send(click, PointerKind::click, s, front.get());
    if (dragging_) send(drag_target_.get(), PointerKind::end_drag, s, front.get());
    // Reset after the sends, so up, click and end_drag still report whether a drag was under way.
    pressing_ = dragging_ = click_eligible_ = false;
    down_target_ = click_target_ = drag_target_ = nullptr;
}

}  // namespace engine
