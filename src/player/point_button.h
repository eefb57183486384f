#pragma once
// A destiny-point "+" button of the reincarnation panel: one point on the press, more
// while it is held, ever faster (see 加点节奏). Release or leaving the button stops it.
#include <string>

#include "engine/ui/selectable.h"
#include "player/hold_schedules.h"

class 转世面板逻辑;

class 加点按钮 : public engine::Selectable {
  public:
    explicit 加点按钮(std::string name = "加点按钮");

    转世面板逻辑* attributePanel = nullptr;
    int 属性类型 = 1;
    bool 是否为增加按钮 = true;  // a button with false does nothing
    加点节奏 节奏;

  protected:
    void on_pointer_down(engine::PointerEvent& e) override;
    void on_pointer_up(engine::PointerEvent& e) override;
    void on_pointer_exit(engine::PointerEvent& e) override;
    void on_disable() override;
    void update(float dt) override;

  private:
    void 加一点();
};
