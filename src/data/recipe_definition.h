#pragma once
// Recipe definitions of the five crafting disciplines.
#include <string>
#include <vector>

struct 物品数据;

// 配方数据::配方类型 values.
namespace 技艺 {
inline constexpr int 炼丹 = 0;
inline constexpr int 炼器 = 1;
inline constexpr int 制符 = 2;
inline constexpr int 灵厨 = 3;
inline constexpr int 阵法 = 4;
}  // namespace 技艺

struct 配方数据 {
    std::string 资源名;
    std::string 配方名称;  // the registry key; saves name recipes by it
    std::string 配方描述;
    int 配方类型 = 0;
    const 物品数据* 成品 = nullptr;
    int 成品数量 = 1;
    std::vector<const 物品数据*> 所需材料;  // each material once
    std::vector<int> 配方所需物品数量;      // units per material, parallel to 所需材料
};
