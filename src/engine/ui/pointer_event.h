#pragma once
// What the event system hands a widget when the pointer acts on it.
#include <string>

#include "engine/math.h"

namespace engine {

class Widget;

enum class PointerKind { down, up, click, enter, exit, begin_drag, drag, end_drag, scroll };

// One widget under a screen point, as raycast_all returns it.
struct RaycastHit {
    Widget* widget = nullptr;
    std::string tag;
    Vec2 screen_point;
};

struct PointerEvent {
    PointerKind kind = PointerKind::down;
    int pointer_id = -1;  // -1 the mouse, else the finger id
    Vec2 position;        // screen pixels, origin bottom-left
    Vec2 delta;           // movement since the last frame
    Vec2 press_position;  // where the current press began
    float scroll = 0;     // wheel notches (scroll events)
    bool dragging = false;
    RaycastHit hit;                  // the front-most widget under the pointer
    Widget* press_target = nullptr;  // the widget that took the press, if any
};

}  // namespace engine
