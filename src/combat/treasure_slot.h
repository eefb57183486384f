#pragma once
// A magic treasure in battle. It fills its own progress while battle time flows and casts
// the treasure's spell at a fixed level whenever the progress reaches the action
// threshold, independently of its owner's turns. On the battle screen it shows the
// treasure's icon over a fill of its progress, and the icon pulses when it casts.
#include <optional>

#include "data/item_definition.h"
#include "data/technique_instance.h"
#include "engine/ui/widget.h"

namespace engine {
class Image;
}
class 战斗人物属性;
struct 物品实例;

class 战斗法宝格子 : public engine::Widget {
  public:
    // Treasures always cast their spell at this level.
    static constexpr int 法宝施法等级 = 3;
    // The longer side of the icon, in screen units.
    static constexpr float 图标边长 = 180;

    战斗法宝格子();

    // Binds the treasure item to its owner. A treasure whose spell is a core technique
    // never casts; its passives join the owner's for the battle instead.
    void 初始化(const 物品实例& 物品, 战斗人物属性& 持有者);
    // Restarts the icon's pulse.
    void 触发施法动画();

    engine::Image* 法宝图案 = nullptr;
    engine::Image* 法宝填充 = nullptr;
    const 物品实例* 物品 = nullptr;
    const 法宝数据* 法宝 = nullptr;
    int 法宝品级 = 0;
    int 法宝境界 = 0;
    int 施法等级 = 法宝施法等级;
    战斗人物属性* 持有者 = nullptr;
    float 施法速度 = 0;  // progress per second
    std::optional<功法实例> 功法;
    float 当前进度 = 0;
    int 法宝威力 = 0;  // power percentage
    float 最大缩放 = 1.5f;
    float 动画时间 = 0.3f;
    float 动画计时器 = -1;  // -1: no pulse running
    bool 正在放大阶段 = true;

    // One step of battle time (the battle controller's, at the player's speed).
    void 推进(float dt);

  protected:
    void update(float dt) override;

  private:
    void 显示进度();
    void 脉动(float dt);
};
