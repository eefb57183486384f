#pragma once
// A destiny-point "+" button of the reincarnation panel: one point on the press, more
// while it is held, ever faster (see 加点节奏). Release or leaving the button stops it.
#include <string>

#include "player/hold_button.h"
#include "player/hold_schedules.h"

class 转世面板逻辑;

class 加点按钮 : public 按住按钮 {
  public:
    explicit 加点按钮(std::string name = "加点按钮");

    转世面板逻辑* attributePanel = nullptr;
    int 属性类型 = 1;
    bool 是否为增加按钮 = true;  // a button with false does nothing
    加点节奏 节奏;

  protected:
    void 开始按住() override;
    void 结束按住() override;
    void update(float dt) override;

  private:
    void 加一点();
};
