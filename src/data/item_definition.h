#pragma once
// Item definitions: the base record every item shares and its five kinds. Definitions are
// loaded once by the registry and shared read-only; two definitions are the same item
// only when they are the same object, so compare pointers, never fields.
#include <string>
#include <vector>

struct 功法数据;
struct 配方数据;

// Item category codes the rules tell apart (物品数据::物品类型).
namespace 物品类别 {
inline constexpr int 材料 = 1;
inline constexpr int 丹药 = 2;
inline constexpr int 法宝 = 3;
inline constexpr int 阵盘 = 4;
inline constexpr int 符箓 = 5;
inline constexpr int 功法玉简 = 6;
inline constexpr int 术法玉简 = 7;
inline constexpr int 食物 = 8;
inline constexpr int 配方 = 9;
inline constexpr int 信物 = 10;
}  // namespace 物品类别

// An attribute bonus: a food's run buff, or a treasure's bonus for one realm tier.
struct 食物Buff {
    std::string 名称;
    std::string 描述;  // shown in the food panel
    std::string 属性;  // an attribute name the player's or the combatant's 改变属性 knows
    int 数值 = 0;

    bool operator==(const 食物Buff&) const = default;
};

struct 物品数据 {
    virtual ~物品数据() = default;

    std::string 资源名;  // the asset name the record was authored under
    int ID = 0;          // carried into saved items; never used for lookups
    std::string 物品名;  // the registry key
    int 默认宽度 = 1;
    int 默认高度 = 1;
    int 使用次数上限 = 1;
    int 物品类型 = 0;
    bool 战斗中使用 = false;
    bool 摸金中使用 = false;
    bool 洞府中使用 = false;
    std::string 物品图标;  // picture path under content/
    int 境界 = 1;          // 1..4
    int 价值 = 0;          // spirit stones of a fresh instance
    int 品阶 = 0;          // 0..5
    std::string 描述;
    std::string 物品音效;  // optional sound description under content/; empty when none
};

struct 丹药数据 : 物品数据 {
    int 丹药类型 = 0;
    std::string 影响属性;  // the pill key: an attribute name or a pill name
    float 数值 = 0;
    int 丹毒 = 0;
};

struct 功法玉简 : 物品数据 {
    const 功法数据* 功法 = nullptr;  // learned by using the tablet
};

struct 法宝数据 : 物品数据 {
    const 功法数据* 术法 = nullptr;  // cast in battle on the treasure's own timer
    int 格子 = 1;                    // slots in an enemy's treasure loadout
    std::vector<食物Buff> 附加属性;  // entry 境界 - 1 applies to an instance of that tier
};

struct 食物数据 : 物品数据 {
    食物Buff buff;         // the run buff once eaten
    std::string 影响属性;  // changed once when eaten
    int 数值 = 0;
};

struct 配方物品 : 物品数据 {
    std::vector<const 配方数据*> 可学配方;
};
