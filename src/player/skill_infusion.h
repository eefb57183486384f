#pragma once
// Pouring insight into a crafting discipline: the hold-to-infuse button of the crafting
// panel. One insight point gives one experience point of the discipline the panel shows;
// it starts only with enough insight for its first step and stops when the insight runs
// short or the discipline reaches its top level.
#include <string>

#include "player/hold_button.h"
#include "player/hold_schedules.h"

// What the button needs of the panel it sits on (the crafting panel).
class 技艺灌注面板 {
  public:
    virtual ~技艺灌注面板() = default;
    // 0 alchemy, 1 artifact refining, 2 talismans, 3 spirit cooking, 4 formations.
    virtual int 当前制造类型() const = 0;
    // Shows the changed level and experience.
    virtual void 刷新技艺显示() = 0;
};

class 真意灌注技艺 : public 按住按钮 {
  public:
    explicit 真意灌注技艺(std::string name = "真意灌注技艺");

    // The panel it sits on: found among its parents when it wakes, unless set.
    技艺灌注面板* 面板 = nullptr;
    灌注节奏 节奏;

    // The panel's discipline is at its top level (a discipline outside 0..4 never is).
    bool IsMaxLevelReached() const;

  protected:
    void awake() override;
    void 开始按住() override;
    void 结束按住() override;
    void update(float dt) override;

  private:
    void 增加技艺经验(int n);
};
