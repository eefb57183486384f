#pragma once
// The panel "失败面板": the run is lost (time ran out or the battle was lost). It shows what
// the life casket keeps and what is lost, and its button accepts the loss and goes home.
#include <string>

#include "engine/ui/widget.h"
#include "shell/ui_manager.h"

namespace engine {
class Text;
}

class 失败面板逻辑 : public engine::Widget, public 返回键守卫 {
  public:
    explicit 失败面板逻辑(std::string name = "失败面板逻辑") : Widget(std::move(name)) {}

    // The loss is accepted with the button only: the back key never leaves it.
    bool 可用返回键关闭() const override { return false; }

    engine::Text* 安全箱内物品价值 = nullptr;
    engine::Text* 无法带出物品价值 = nullptr;

    void 返回按钮();

  protected:
    void awake() override;
    void update(float dt) override;
};
