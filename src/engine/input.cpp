/*
 * Turns queued pointer, touch, key and text events into the input state of one frame. The public
 * calls only push events; nothing changes until begin_frame clears the last frame's state and
 * applies the queue in order. An event that would hide an earlier change of the same pointer
 * waits, together with all behind it, for the next frame. Recording takes events as they are
 * pushed, and a replay puts them back into the queue at the same frame number.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/input_recording.h"

namespace engine {

// Without a running App callers share one idle Input, so they need no null check.
Input& Input::current() {
    if (App* app = App::current()) return app->input();
    static Input idle;
    return idle;
}

bool Input::key_pressed(const std::string& key) const {
    // Holds only the keys applied this frame; a key is not tracked as held.
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::mouse_press(Vec2 p) {
    push({.kind = InputEvent::Kind::press, .position = p});
}
void Input::mouse_move(Vec2 p) {
    push({.kind = InputEvent::Kind::move, .position = p});
}
void Input::mouse_release(Vec2 p) {
    push({.kind = InputEvent::Kind::release, .position = p});
}
void Input::touch_begin(int f, Vec2 p) {
    push({.kind = InputEvent::Kind::touch_begin, .finger = f, .position = p});
}
void Input::touch_move(int f, Vec2 p) {
    push({.kind = InputEvent::Kind::touch_move, .finger = f, .position = p});
}
void Input::touch_end(int f, Vec2 p) {
    push({.kind = InputEvent::Kind::touch_end, .finger = f, .position = p});
}
void Input::press_back() {
    push({.kind = InputEvent::Kind::back});
}
void Input::scroll(float notches) {
    push({.kind = InputEvent::Kind::scroll, .amount = notches});
}
void Input::type_text(std::string s) {
    push({.kind = InputEvent::Kind::text, .text = std::move(s)});
}
void Input::set_composition(std::string s) {
    push({.kind = InputEvent::Kind::composition, .text = std::move(s)});
}
void Input::press_key(std::string name) {
    push({.kind = InputEvent::Kind::key, .text = std::move(name)});
}

// Spans two frames: the press is applied in the first, the release is held back and applied in the
// second.
void Input::tap(Vec2 p) {
    mouse_press(p);
    mouse_release(p);
}

// The pointer leads into touches_, so use it before a touch is added or erased.
Touch* Input::find_touch(int finger) {
    for (auto& t : touches_)
        if (t.finger_id == finger) return &t;
    return nullptr;
}

void Input::push(InputEvent e) {
    // An event can take effect in the next frame at the earliest, hence the + 1: one pushed before
    // the first frame is recorded for frame 1, where begin_frame asks for it.
    if (recording_) recording_->add(frames_begun_ + 1, e);
    queue_.push_back(std::move(e));
}

void Input::begin_frame() {
    ++frames_begun_;
    // Replayed events skip push, so they are not recorded a second time. They line up behind
    // events still waiting.
    if (replay_)
        for (const auto& e : replay_->events_at(frames_begun_))
            queue_.push_back(e);
    // Last frame's ended touches leave; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        // An ended touch stays listed for the whole frame in which it ended, so that game code can
        // see it.
        return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.delta = {};
    }
    // button_held_ and composition_ are left alone because they last across frames.
    button_down_ = button_up_ = back_pressed_ = false;
    scroll_ = 0;
    text_.clear();
    keys_.clear();
    // Stops at the first event that must wait. Passing over it would apply later events out of
    // order.
    while (!queue_.empty() && apply(queue_.front()))
        queue_.pop_front();
}

// Applies one event; false when it must wait for the next frame (a second change of
// the same pointer in one frame).
bool Input::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::press:
            // One change a frame: a press after a release in the same frame would otherwise merge
            // the two clicks.
            if (button_down_ || button_up_) return false;
            button_down_ = button_held_ = true;
            pointer_ = e.position;
            return true;
        case InputEvent::Kind::move:
            // The press and the release keep their own positions.
            if (button_down_ || button_up_) return false;
            pointer_ = e.position;
            return true;
        case InputEvent::Kind::release:
            if (!button_held_) return true;  // a stray release
            if (button_down_) return false;  // pressed this frame: up comes next frame
            button_held_ = false;
            button_up_ = true;
            pointer_ = e.position;
            return true;
        case InputEvent::Kind::touch_begin: {
            if (Touch* held = find_touch(e.finger)) {
                // Its end was lost (the window lost focus): end it now, begin next frame.
                if (held->phase == TouchPhase::stationary) held->phase = TouchPhase::ended;
                return false;
            }
            touches_.push_back({e.finger, e.position, {}, TouchPhase::began});
            // Only a lone finger drives the pointer; a second one leaves it where it is.
            if (touches_.size() == 1) pointer_ = e.position;
            return true;
        }
        case InputEvent::Kind::touch_move: {
            Touch* t = find_touch(e.finger);
            if (!t) return true;
            // After `began` the start position must stay visible for a frame. After `ended` the
            // move waits, then finds no touch and is dropped.
            if (t->phase == TouchPhase::began || t->phase == TouchPhase::ended) return false;
            // Several moves in a frame add up: 3 and then 4 to the right give a delta of 7 and a
            // single `moved`.
            t->delta += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::moved;
            if (t == &touches_.front()) pointer_ = e.position;
            return true;
        }
        case InputEvent::Kind::touch_end: {
            Touch* t = find_touch(e.finger);
            if (!t) return true;
            // A quick touch still shows as begun for one frame before it ends.
            if (t->phase == TouchPhase::began) return false;
            t->delta += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::ended;
            if (t == &touches_.front()) pointer_ = e.position;
            return true;
        }
        case InputEvent::Kind::back:
            back_pressed_ = true;
            return true;
        case InputEvent::Kind::scroll:
            // Notches of one frame are summed, so opposite turns cancel out.
            scroll_ += e.amount;
            return true;
        case InputEvent::Kind::text:
            text_ += e.text;
            // Committed text replaces what was being composed, so the unfinished text must not
            // stay beside it.
            composition_.clear();
            return true;
        case InputEvent::Kind::composition:
            composition_ = e.text;
            return true;
        case InputEvent::Kind::key:
            keys_.push_back(e.text);
            return true;
    }
    return true;
}

}  // namespace engine
