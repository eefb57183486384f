#pragma once
// How the character grows: breaking through to the next level, taking pills, crafting
// experience, equipping a technique into a free slot, the materials of a recipe and the
// base values every new life starts from.
//
// Each rule changes the player state it is given, tells the player through a toast and
// returns what a screen needs to show; none reaches into a screen or writes the save
// file — the caller saves where the result says so.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/item_instance.h"
#include "data/technique_instance.h"

class 玩家数据;
struct 配方数据;
struct 丹药数据;

// The top level ("元婴大圆满"); no breakthrough goes past it.
inline constexpr int 最高等级 = 40;

enum class 突破结局 {
    已达最高,  // at the top: nothing changed, nothing to save
    修为不足,
    缺少丹药,
    仓库已满,  // what the breakthrough gives would not fit in the warehouses
    成功,
};

struct 突破结果 {
    突破结局 结局 = 突破结局::已达最高;
    bool 需保存 = false;   // every attempt short of the top ends with a save
    std::string 升级属性;  // the popup's gains text, on success
    std::string 恭喜;      // "恭喜！突破到…!", on success
};

// The cultivation a breakthrough takes: the requirement less the spiritual-root discount
// (at most 70 %), in single precision as the requirement has always been shown.
int 突破所需修为(const 玩家数据& 玩家);
突破结果 尝试突破(玩家数据& 玩家);

// The toast that refuses the pill now (too toxic, or its rule says no), else empty.
std::string 服用拒绝(const 玩家数据& 玩家, std::string_view 属性, const 丹药数据* 丹药);
// Takes one pill of 物品 (its definition a 丹药数据; 属性 and 数值 are its 影响属性 and
// 数值). True when it was taken: the caller then uses up one use of the item where it
// lies. A refusal leaves everything as it was.
bool 服用丹药(玩家数据& 玩家, std::string_view 属性, float 数值, const 物品实例& 物品);
// The same, using up the use through the grid container the item lies in.
template <class 网格容器>
bool 使用丹药(玩家数据& 玩家, std::string_view 属性, float 数值, 物品实例& 物品, 网格容器& 容器) {
    if (!服用丹药(玩家, 属性, 数值, 物品)) return false;
    物品.减少耐久(容器);
    return true;
}

// Adds crafting experience to one skill (its experience and level fields), raising the
// level as often as the experience allows up to level 4, with a toast per level.
void 处理技艺升级(const 玩家数据& 玩家, int& 当前经验, int& 当前等级, int 经验量);
// The level and experience fields of a crafting discipline (0 alchemy, 1 artifact
// refining, 2 talismans, 3 spirit cooking, 4 formations); both null for any other.
struct 技艺进度 {
    int* 等级 = nullptr;
    int* 经验 = nullptr;
};
技艺进度 技艺字段(玩家数据& 玩家, int 制造类型);
// A discipline at level 4 gains nothing more.
inline constexpr int 技艺最高等级 = 4;

// Equips a learned technique into a free slot of its kind. True when it was equipped;
// a technique already equipped (this instance or another of the same definition) or a
// full slot list is refused.
bool 自动装配(玩家数据& 玩家, const std::shared_ptr<功法实例>& gf);
// Takes an equipped technique off (a core technique's stats with it). False when it was
// not equipped.
bool 卸下功法(玩家数据& 玩家, const 功法实例& gf);

// Whether the six warehouses hold the recipe's materials (each item one unit).
bool 能否制作配方(const 玩家数据& 玩家, const 配方数据& 配方);
// Takes the materials out of the warehouses and hands them over; nothing (and nothing is
// taken) when they are short.
std::optional<物品列表> 扣除配方材料(玩家数据& 玩家, const 配方数据& 配方);
// Buys what the warehouses lack of the recipe's materials; false when the spirit stones
// do not reach or the materials would not all fit in the warehouses (nothing changes).
bool 一键补齐材料(玩家数据& 玩家, const 配方数据& 配方);

// The base values of a new life. The equipped techniques are taken off first, so none of
// their bonuses outlives them. Level, realm, items and learned techniques stay as they are.
void 初始化境界(玩家数据& 玩家);

// After a load: each equipped technique becomes the learned instance of the same name
// (an equipped one nobody learned is learned), a technique equipped twice once, and
// levels, realms and qualities lie inside their tables.
void 整理载入的玩家(玩家数据& 玩家);
