#pragma once
// A headless App with a canvas and an event system in its scene, for widget tests.
#include <memory>

#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace ui_test {

class Screen {
  public:
    explicit Screen(engine::Vec2 size = {1080, 1920})
        : app(std::make_unique<engine::HeadlessBackend>(size)),
          canvas(app.scene_root().add_child<engine::Canvas>("canvas")),
          events(app.scene_root().add_child<engine::EventSystem>()) {}

    engine::Input& input() { return app.input(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            app.step(1.0f / 60);
    }
    // Runs frames until the queued input has all been applied, plus one.
    void settle() {
        do
            frames();
        while (input().has_pending());
    }
    void tap(engine::Vec2 p) {
        input().tap(p);
        settle();
    }
    // Press, move in steps (one frame each) and release.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        input().mouse_press(from);
        frames();
        for (int i = 1; i <= steps; ++i) {
            input().mouse_move(from + (to - from) * (float(i) / steps));
            frames();
        }
        input().mouse_release(to);
        settle();
    }

    engine::App app;
    engine::Canvas& canvas;
    engine::EventSystem& events;
};

// A widget with its bottom-left corner at (r.x, r.y) from its parent's bottom-left
// corner and r.w × r.h in size, in the parent's units.
template <class T>
T& place(engine::Widget& parent, const char* name, engine::Rect r) {
    auto& w = parent.add_child<T>(name);
    w.set_anchors({0, 0}, {0, 0});
    w.set_pivot({0, 0});
    w.set_anchored_position({r.x, r.y});
    w.set_size_delta({r.w, r.h});
    return w;
}

}  // namespace ui_test
