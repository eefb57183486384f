#pragma once
// Improving a magic treasure with spirit stones: 精炼 raises its quality one step up to
// 玄品, 升炼 lifts a 玄品 treasure to the next realm tier (back to 灵品 there) while the
// artifact-refining level allows, 充灵 refills its durability. Each changes the item in
// place, so the change holds wherever the item lies. A refusal is a toast and changes
// nothing. The treasure panel (treasure_panel.h) shows the lines below.
#include <array>
#include <optional>
#include <string>

struct 物品实例;
struct 成长表格;
class 玩家数据;

namespace 法宝炼制 {

// Refining stops at this quality; a treasure of it is upgraded instead.
inline constexpr int 精炼最高品阶 = 3;

// A treasure's cast speed and power: the realm's base plus a step per quality (realm 1..4).
std::optional<int> 施法数值(int 境界, int 品阶);

int 精炼花费(const 物品实例& 法宝);  // trunc(物品价值 × 0.2)
// The prices per treasure slot and per durability point are the progression table's
// 法宝单格升炼 and 法宝补灵, by the treasure's realm.
int 升炼花费(const 成长表格& 表, const 物品实例& 法宝);  // per-slot price × its slots
int 充灵花费(const 成长表格& 表, const 物品实例& 法宝);  // missing points × price per point

bool 精炼(玩家数据& 玩家, 物品实例& 法宝);
bool 升炼(玩家数据& 玩家, 物品实例& 法宝);
bool 充灵(玩家数据& 玩家, 物品实例& 法宝);

// The panel's lines.
std::string 名称行(const 物品实例& 法宝);                      // coloured "玄品青锋剑(练气)"
std::string 耐久行(const 成长表格& 表, const 物品实例& 法宝);  // "耐久：7/25(每点3灵石)"
std::string 附加属性行(const 物品实例& 法宝);  // "附加属性：" + this realm's bonus
std::string 升级描述(const 成长表格& 表, const 物品实例& 法宝);  // what the button would do
// Whether the panel shows the upgrade button (a 玄品 treasure) rather than the refine one.
bool 显示升炼(const 物品实例& 法宝);

}  // namespace 法宝炼制
