#pragma once
// Touch and pointer input of the current frame. Positions are screen pixels with the
// origin at the bottom-left (y up), as the widget toolkit counts.
//
// The backend (or a test) queues raw events; at the start of each frame the App applies
// them, at most one change of each pointer per frame, so that a press and a release
// queued together become "down" in one frame and "up" in the next, as on a device.
#include <deque>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

// One queued input event, as recordings keep it.
struct InputEvent {
    enum class Kind {
        press,
        move,
        release,
        touch_begin,
        touch_move,
        touch_end,
        back,
        scroll,
        text,
        composition,
        key
    };
    Kind kind = Kind::move;
    int finger = 0;
    Vec2 position{};
    float amount = 0;
    std::string text{};
};

class InputRecording;

struct Touch {
    int finger_id = 0;
    Vec2 position;
    Vec2 delta;
    TouchPhase phase = TouchPhase::began;
};

class Input {
  public:
    // The input of the running App (a dummy with nothing pressed without one).
    static Input& current();

    // ---- queries for game code ----
    int touch_count() const { return static_cast<int>(touches_.size()); }
    Touch touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    // Primary mouse button (a touch does not count as a mouse button).
    bool button_down() const { return button_down_; }
    bool button_held() const { return button_held_; }
    bool button_up() const { return button_up_; }
    // The mouse pointer, or the first touch while one is on the screen.
    Vec2 pointer_position() const { return pointer_; }
    bool back_pressed() const { return back_pressed_; }
    // Wheel notches scrolled this frame (positive: away from the user).
    float scroll_delta() const { return scroll_; }
    // Text typed this frame (UTF-8), and the IME composition under way.
    const std::string& text_typed() const { return text_; }
    const std::string& composition() const { return composition_; }
    // Keys pressed this frame, by name ("r", "return", "backspace", "f11", ...).
    bool key_pressed(const std::string& key) const;

    // ---- text entry: an input field with focus asks for it, the backend opens the IME ----
    void request_text_input(Rect screen_rect) {
        text_input_wanted_ = true;
        text_input_rect_ = screen_rect;
    }
    void end_text_input() { text_input_wanted_ = false; }
    bool text_input_wanted() const { return text_input_wanted_; }
    Rect text_input_rect() const { return text_input_rect_; }

    // ---- event queue for backends and tests ----
    void mouse_press(Vec2 position);
    void mouse_move(Vec2 position);
    void mouse_release(Vec2 position);
    void touch_begin(int finger, Vec2 position);
    void touch_move(int finger, Vec2 position);
    void touch_end(int finger, Vec2 position);
    void press_back();
    void scroll(float notches);
    void type_text(std::string utf8);
    void set_composition(std::string utf8);
    void press_key(std::string name);
    // Convenience for tests: a mouse press and release at one point (two frames).
    void tap(Vec2 position);
    bool has_pending() const { return !queue_.empty(); }

    // ---- recording and replay ----
    // Every queued event goes into the recording, stamped with the frame it is first seen
    // in; a replay queues them again at those frames. With the same seed and the fixed
    // frame step of headless runs, a replayed session plays out exactly as recorded.
    void record_into(InputRecording* recording) { recording_ = recording; }
    void replay_from(const InputRecording* recording) { replay_ = recording; }

    // ---- frame hooks (App) ----
    void begin_frame();

  private:
    void push(InputEvent e);
    bool apply(const InputEvent& e);
    Touch* find_touch(int finger);

    std::deque<InputEvent> queue_;
    long frames_begun_ = 0;
    InputRecording* recording_ = nullptr;
    const InputRecording* replay_ = nullptr;
    std::vector<Touch> touches_;
    bool button_down_ = false, button_held_ = false, button_up_ = false;
    bool back_pressed_ = false;
    Vec2 pointer_;
    float scroll_ = 0;
    std::string text_, composition_;
    std::vector<std::string> keys_;
    bool text_input_wanted_ = false;
    Rect text_input_rect_;
};

}  // namespace engine
