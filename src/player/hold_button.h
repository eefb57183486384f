#pragma once
// A button that acts while it is held: 开始按住 on a press (when it is interactable), and
// 结束按住 once the pointer is released or leaves it or the button is disabled, so a hold
// never outlives the finger. The destiny-point buttons and both infusion buttons.
#include "engine/ui/selectable.h"

class 按住按钮 : public engine::Selectable {
  public:
    using Selectable::Selectable;

  protected:
    virtual void 开始按住() = 0;
    virtual void 结束按住() = 0;

    void on_pointer_down(engine::PointerEvent& e) override;
    void on_pointer_up(engine::PointerEvent& e) override;
    void on_pointer_exit(engine::PointerEvent& e) override;
    void on_disable() override;
};
