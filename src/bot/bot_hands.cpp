#include "bot/bot_hands.h"

#include "engine/app.h"
#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widget.h"

BotHands::BotHands(engine::App& app) : app_(app) {}

void BotHands::frames(int n) {
    for (int i = 0; i < n; ++i) {
        app_.step(app_.fixed_delta());
        seconds_ += app_.fixed_delta();
        if (app_.quitting()) throw BotStopped("the game was asked to stop");
    }
}

int BotHands::scene() const {
    return app_.scenes().active_index();
}

engine::Widget* BotHands::shown(const std::string& name) const {
    engine::Widget* found = nullptr;
    for (auto* root : {&app_.kept_root(), &app_.scene_root()})
        for (auto* w : root->find_all_in_children<engine::Widget>(false))
            if (w->name() == name && w->active_in_hierarchy()) {
                // A reachable match wins at once; a covered one is only the fallback, so callers
                // that mean to tap still test reachable().
                if (reachable(*w)) return w;
                if (!found) found = w;
            }
    return found;
}

bool BotHands::reachable(engine::Widget& widget) {
    auto* events = engine::EventSystem::current();
    if (!events || !widget.active_in_hierarchy()) return false;
    auto hits = events->raycast_all(widget.screen_rect().center());
    if (hits.empty()) return false;
    // The front hit may be a child of the widget, so its parents are walked too.
    for (engine::Node* n = hits.front().widget; n; n = n->parent())
        if (n == &widget) return true;
    return false;
}

void BotHands::settle() {
    for (int i = 0; i < 10 && app_.input().has_pending(); ++i)
        frames();
}

bool BotHands::tap(engine::Widget& widget) {
    settle();
    for (int i = 0; i < 5 && !reachable(widget); ++i)
        frames();
    if (!reachable(widget)) return false;
    tap_at(widget.screen_rect().center());
    return true;
}

bool BotHands::tap(const std::string& name) {
    settle();
    for (int i = 0; i < 5; ++i) {
        // Looked up afresh each frame, since the widget may appear or be replaced meanwhile.
        if (auto* w = shown(name); w && reachable(*w)) return tap(*w);
        frames();
    }
    return false;
}

void BotHands::must_tap(const std::string& name) {
    if (!tap(name)) throw BotStuck("nothing named " + name + " can be tapped");
}

void BotHands::tap_at(engine::Vec2 point) {
    settle();
    app_.input().tap(point);
    frames(3);
}

void BotHands::drag(engine::Vec2 from, engine::Vec2 to, const std::string& via) {
    settle();
    auto& input = app_.input();
    input.mouse_press(from);
    frames();
    input.mouse_move(from + engine::Vec2{30, 30});
    frames(2);
    if (engine::Widget* over = via.empty() ? nullptr : shown(via)) {
        input.mouse_move(over->screen_rect().center());
        frames(2);
    }
    input.mouse_move(to);
    frames(2);
    input.mouse_release(to);
    frames(2);
}

bool BotHands::wait_up_to(const std::function<bool()>& done, float seconds) {
    // The condition is tested before the clock, so even a wait of 0 seconds checks it once.
    const double until = seconds_ + seconds;
    while (!done()) {
        if (seconds_ >= until) return false;
        frames();
    }
    return true;
}

void BotHands::wait_for(const std::function<bool()>& done, float seconds, const std::string& what) {
    if (!wait_up_to(done, seconds))
        throw BotStuck("waited " + std::to_string(static_cast<int>(seconds)) +
                       " game seconds for " + what);
}
