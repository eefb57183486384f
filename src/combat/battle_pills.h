#pragma once
// Pills in battle: which pills the battle's item bar offers, and taking one there.
struct 物品数据;
struct 物品实例;
class 玩家数据;
class 战斗人物属性;

namespace 战斗丹药 {

// Only pills that restore health, mana or divine sense can be taken in battle: any other
// pill would spend a use for nothing there.
bool 可服用(const 物品数据& 物品);

// The battle item bar's tap on a carried pill: the player's combatant takes it and the
// item loses a use; an exhausted pill leaves the backpack. True when it was taken.
bool 服用(玩家数据& 玩家, 战斗人物属性& 战斗者, 物品实例& 物品);

}  // namespace 战斗丹药
