#include "engine/ui/gamepad_focus.h"

#include <cmath>
#include <limits>

#include "engine/app.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// Above every canvas of the game.
constexpr int kOverlayOrder = 30000;
constexpr float kFrameBorder = 24;  // of the frame picture's pixels, kept unstretched

bool inside(const Widget& widget, const Widget& ancestor) {
    for (const Node* n = &widget; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

void gather_widgets(Node& root, std::vector<Widget*>& out) {
    if (!root.active_self()) return;
    if (auto* widget = dynamic_cast<Widget*>(&root)) out.push_back(widget);
    for (std::size_t i = 0; i < root.child_count(); ++i)
        gather_widgets(root.child(i), out);
}

}  // namespace

GamepadFocus::GamepadFocus(std::string frame_picture, Predicate also_focusable)
    : Node("GamepadFocus"),
      frame_picture_(std::move(frame_picture)),
      also_focusable_(std::move(also_focusable)) {}

void GamepadFocus::awake() {
    overlay_ = &add_child<Canvas>("手柄焦点层");
    overlay_->set_sort_order(kOverlayOrder);
    frame_ = &overlay_->add_child<Image>("手柄焦点框");
    frame_->set_raycast_target(false);
    auto sprite = Sprite::whole(load_texture(frame_picture_));
    sprite->border = {kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder};
    frame_->set_sprite(sprite);
    frame_->set_type(ImageType::sliced);
    frame_->set_active(false);
}

std::vector<Widget*> GamepadFocus::candidates() const {
    std::vector<Widget*> all;
    if (App* app = App::current()) gather_widgets(app->scene_root(), all);
    std::erase_if(all, [this](Widget* w) {
        const auto* selectable = dynamic_cast<const Selectable*>(w);
        const bool control = (selectable && selectable->is_interactable()) || also_focusable_(*w);
        return !control || !reachable(*w);
    });
    return all;
}

// What the pointer would hit at the widget's centre is the widget (or a part of it), or,
// for a cell, what lies in the cell.
bool GamepadFocus::reachable(const Widget& widget) const {
    const EventSystem* events = EventSystem::current();
    const Rect r = widget.screen_rect();
    const Vec2 centre = r.center();
    if (!events || r.w <= 0 || r.h <= 0 || centre.x < 0 || centre.y < 0 ||
        centre.x > Screen::width() || centre.y > Screen::height())
        return false;
    const std::vector<RaycastHit> hits = events->raycast_all(centre);
    if (hits.empty()) return false;
    const Widget& front = *hits.front().widget;
    return inside(front, widget) || (also_focusable_(widget) && also_focusable_(front));
}

void GamepadFocus::move(Vec2 direction) {
    const std::vector<Widget*> all = candidates();
    Widget* current = focused_.get();
    if (!current || !reachable(*current)) {
        // The first press takes the control nearest the top-left corner.
        Widget* first = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Widget* w : all) {
            const Vec2 c = w->screen_rect().center();
            const float score = c.x + (Screen::height() - c.y) * 4;
            if (score < best) best = score, first = w;
        }
        focused_ = first;
        return;
    }
    const Vec2 from = current->screen_rect().center();
    Widget* next = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Widget* w : all) {
        if (w == current || inside(*w, *current) || inside(*current, *w)) continue;
        const Vec2 to = w->screen_rect().center() - from;
        const float along = to.x * direction.x + to.y * direction.y;
        if (along < 1) continue;  // not that way
        const float across = std::abs(to.x * direction.y - to.y * direction.x);
        const float score = along + 2 * across;
        if (score < best) best = score, next = w;
    }
    if (next) focused_ = next;
}

void GamepadFocus::act(Input& input) {
    Widget* current = focused_.get();
    if (!current) return;
    const Vec2 at = current->screen_rect().center();
    if (input.key_pressed("pad_a")) input.tap(at);
    if (input.key_pressed("pad_x")) {
        if (holding_)
            input.mouse_release(at);
        else
            input.mouse_press(at);
        holding_ = !holding_;
    }
    if (input.key_pressed("pad_y")) input.press_key("r");
}

void GamepadFocus::update(float) {
    App* app = App::current();
    if (!app) return;
    Input& input = app->input();
    static constexpr std::pair<const char*, Vec2> kDirections[] = {
        {"pad_up", {0, 1}}, {"pad_down", {0, -1}}, {"pad_left", {-1, 0}}, {"pad_right", {1, 0}}};
    bool used = false;
    for (const auto& [key, direction] : kDirections)
        if (input.key_pressed(key)) {
            move(direction);
            used = true;
        }
    if (input.key_pressed("pad_a") || input.key_pressed("pad_x") || input.key_pressed("pad_y")) {
        if (!focused_.get()) move({0, 0});
        act(input);
        used = true;
    }
    // While something is held, it follows the focus.
    if (holding_ && focused_.get()) input.mouse_move(focused_.get()->screen_rect().center());
    if (used) {
        shown_ = true;
        last_pointer_ = input.pointer_position();
    } else if (shown_ && !holding_ && input.pointer_position() != last_pointer_) {
        shown_ = false;  // the mouse took over
    }
    show_frame();
}

void GamepadFocus::show_frame() {
    Widget* current = focused_.get();
    frame_->set_active(shown_ && current);
    if (!shown_ || !current) return;
    const float scale = overlay_->scale_factor();
    const Rect r = current->screen_rect();
    const Vec2 centre = r.center() - Vec2{Screen::width(), Screen::height()} / 2;
    frame_->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frame_->set_pivot({0.5f, 0.5f});
    frame_->set_anchored_position(centre / scale);
    frame_->set_size_delta(Vec2{r.w + 12, r.h + 12} / scale);
}

}  // namespace engine
