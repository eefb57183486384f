#include "app/button_presser.h"

#include "engine/app.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widget.h"
#include "run/map_tap.h"

ButtonPresser::ButtonPresser(std::vector<std::string> names)
    : Node("button presser"), names_(std::move(names)) {}

void ButtonPresser::update(float) {
    auto* app = engine::App::current();
    if (names_.empty()) return destroy();
    if (app->input().has_pending()) return;
    if (auto point = tap_point(names_.front())) {
        app->input().tap(*point);
        names_.erase(names_.begin());
    }
}

std::optional<engine::Vec2> ButtonPresser::tap_point(const std::string& name) {
    auto* app = engine::App::current();
    for (auto* root : {&app->kept_root(), &app->scene_root()})
        for (auto* w : root->find_all_in_children<engine::Widget>(false))
            if (w->name() == name && in_front(*w)) return w->screen_rect().center();
    // Not a button: a node of the realm map, once the piece waits for a tap and the last
    // tap's release has been seen by the map (it is taken in this same frame).
    const auto& input = app->input();
    if (input.button_up() || input.button_held()) return std::nullopt;
    return 地图点击::节点点击位置(name);
}

bool ButtonPresser::in_front(engine::Widget& button) {
    auto* events = engine::EventSystem::current();
    if (!events || !button.active_in_hierarchy()) return false;
    auto hits = events->raycast_all(button.screen_rect().center());
    if (hits.empty()) return false;
    for (engine::Node* n = hits.front().widget; n; n = n->parent())
        if (n == &button) return true;
    return false;
}
