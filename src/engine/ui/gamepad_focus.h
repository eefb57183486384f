#pragma once
// Playing with a gamepad: a visible focus on one control at a time, moved by the D-pad or
// the left stick to the nearest control in that direction, in screen order. The buttons
// act through the same pointer path as the mouse, so every rule (drop rules, holds, panels)
// is the mouse's: A taps the focused control, X picks up what lies there and puts it down
// again (the held item follows the focus, as it follows a mouse), Y turns it (as R does),
// B is the back key (the backend sends that). The backend turns controller input into the
// keys "pad_up", "pad_down", "pad_left", "pad_right", "pad_a", "pad_x" and "pad_y".
//
// Controls are the interactable selectables (buttons, toggles, sliders, fields) and what
// `also_focusable` accepts (the game's grid cells and items), whichever the pointer would
// reach at their centre: a control under an open panel, or scrolled out of view, is passed
// over. The focus frame shows from the first pad key until the mouse moves.
#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/ui/widget.h"

namespace engine {

class Canvas;
class Image;
class Input;

class GamepadFocus : public Node {
  public:
    using Predicate = std::function<bool(const Widget&)>;
    GamepadFocus(std::string frame_picture, Predicate also_focusable);

    Widget* focused() const { return focused_.get(); }
    bool holding() const { return holding_; }

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    std::vector<Widget*> candidates() const;
    bool reachable(const Widget& widget) const;
    void move(Vec2 direction);
    void act(Input& input);
    void show_frame();

    std::string frame_picture_;
    Predicate also_focusable_;
    WidgetRef focused_;
    bool holding_ = false;  // X picked something up: the pointer is held down
    bool shown_ = false;
    Vec2 last_pointer_;
    Canvas* overlay_ = nullptr;
    Image* frame_ = nullptr;
};

}  // namespace engine
