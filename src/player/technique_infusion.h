#pragma once
// Pouring insight into a technique: the hold-to-infuse button of the loadout panel and the
// rule of one infusion step. The insight a level takes comes from the growth tables by the
// technique's quality, less the comprehension discount (at most 70 %).
#include <memory>
#include <string>

#include "player/hold_button.h"
#include "player/hold_schedules.h"

class 玩家数据;
struct 功法实例;
struct 成长表格;
class 功法装配面板逻辑;

// The insight that raises the technique from its level to the next, before the discount;
// the largest int when its quality has no table or the level is past it.
int 功法所需真意(const 成长表格& 表, const 功法实例& 功法);
// With the comprehension discount, in single precision.
float 灌注所需真意(const 玩家数据& 玩家, const 功法实例& 功法);
// One step of n insight into the technique (no more than the player has). True when the
// technique rose a level; an equipped core technique's stats follow its new level.
bool 灌注功法真意(玩家数据& 玩家, 功法实例& 功法, int n);

class 真意灌注功法 : public 按住按钮 {
  public:
    explicit 真意灌注功法(std::string name = "真意灌注功法");

    功法装配面板逻辑* 面板 = nullptr;
    灌注节奏 节奏;
    std::shared_ptr<功法实例> 当前功法实例;  // the technique selected when the press began

  protected:
    void 开始按住() override;
    // The hold ends and the technique is let go.
    void 结束按住() override;
    void update(float dt) override;

  private:
    void 真意灌注(int n);
};
