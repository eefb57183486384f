#pragma once
// Using and selling one item from its detail box, and the rule for the battle's item bar.
// Using learns a technique from a jade tablet, learns recipes from a recipe book, eats
// food (one attribute change and the run buff) or takes a pill through the pill rules.
// The item lies in the grid given; what is used up leaves that grid (and is destroyed).
#include <string_view>

struct 物品数据;
struct 物品实例;
class 玩家数据;
class 网格模型;
class 战斗人物属性;

namespace 物品使用 {

// Uses the item lying in 容器. A refusal is a toast and changes nothing.
void 使用(玩家数据& 玩家, 物品实例& 物品, 网格模型& 容器);

// Sells the item lying in 容器: it leaves the grid first and only then is paid, so an
// item the grid does not hold is never paid for (false, nothing changes).
bool 卖出(玩家数据& 玩家, 物品实例& 物品, 网格模型& 容器);

// Only pills that restore health, mana or divine sense can be taken in battle: any other
// pill would spend a use for nothing there.
bool 战斗中可服用(const 物品数据& 物品);

// The battle item bar's tap on a carried pill: the player's combatant takes it and the
// item loses a use; an exhausted pill leaves the backpack. True when it was taken.
bool 战斗中服用(玩家数据& 玩家, 战斗人物属性& 战斗者, 物品实例& 物品);

}  // namespace 物品使用
