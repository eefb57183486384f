#pragma once
// Using and selling one item from its detail box (pills in battle: combat/battle_pills.h).
// Using learns a technique from a jade tablet, learns recipes from a recipe book, eats
// food (one attribute change and the run buff) or takes a pill through the pill rules.
// The item lies in the grid given; what is used up leaves that grid (and is destroyed).
struct 物品实例;
class 玩家数据;
class 网格模型;

namespace 物品使用 {

// Uses the item lying in 容器. A refusal is a toast and changes nothing.
void 使用(玩家数据& 玩家, 物品实例& 物品, 网格模型& 容器);

// Sells the item lying in 容器: it leaves the grid first and only then is paid, so an
// item the grid does not hold is never paid for (false, nothing changes). A locked item
// is refused with a toast.
bool 卖出(玩家数据& 玩家, 物品实例& 物品, 网格模型& 容器);

// A sale asks first when it parts with an item of 珍品 or above, or brings more than
// 出售确认灵石 stones at once.
inline constexpr int 出售确认品阶 = 2;
inline constexpr int 出售确认灵石 = 2000;
bool 出售需确认(int 最高品阶, int 总价);

inline constexpr const char* 锁定不可出售 = "此物已锁定，不能出售";
inline constexpr const char* 锁定不可丢弃 = "此物已锁定，不能丢弃";

}  // namespace 物品使用
