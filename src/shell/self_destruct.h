#pragma once
// An on-screen object that removes itself once its delay has passed (short effects and
// marks made from a template; its children go with it).
#include "engine/ui/widget.h"

class 延时自动销毁脚本 : public engine::Widget {
  public:
    explicit 延时自动销毁脚本(std::string name = "延时自动销毁脚本", float 销毁延迟时间 = 0.4f);

    float 销毁延迟时间;
    float 累计时间 = 0;

  protected:
    void update(float dt) override;
};
