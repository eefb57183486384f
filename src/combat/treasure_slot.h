#pragma once
// A magic treasure in battle. It fills its own progress while battle time flows and casts
// the treasure's spell at a fixed level whenever the progress reaches the action
// threshold, independently of its owner's turns. The battle screen draws it.
#include <optional>

#include "data/item_definition.h"
#include "data/technique_instance.h"
#include "engine/node.h"

class 战斗人物属性;
struct 物品实例;

class 战斗法宝格子 : public engine::Node {
  public:
    // Treasures always cast their spell at this level.
    static constexpr int 法宝施法等级 = 3;

    战斗法宝格子() : engine::Node("战斗法宝格子") {}

    // Binds the treasure item to its owner. A treasure whose spell is a core technique
    // never casts; its passives join the owner's for the battle instead.
    void 初始化(const 物品实例& 物品, 战斗人物属性& 持有者);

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

    // One frame of battle time.
    void 推进(float dt);

  protected:
    void update(float dt) override { 推进(dt); }
};
