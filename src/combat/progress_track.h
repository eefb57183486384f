#pragma once
// The action-progress track of the battle screen: the two portraits' markers move along it
// as each side's progress fills toward the action threshold.
#include "engine/ui/widget.h"

class 战斗管理器;

class 战斗进度条逻辑 : public engine::Widget {
  public:
    explicit 战斗进度条逻辑(std::string name = "战斗进度条逻辑");

    engine::Widget* 进度条 = nullptr;
    engine::Widget* 玩家头像变换 = nullptr;
    engine::Widget* 敌人头像变换 = nullptr;
    float 头像Y偏移 = 20;
    float 进度条宽度 = 300;
    战斗管理器* 战斗管理器实例 = nullptr;
    float 最大进度值 = 1;

    // Places both markers for the current progress now.
    void 重置进度条();

  protected:
    void awake() override;
    void start() override;
    void update(float) override { 重置进度条(); }
};
