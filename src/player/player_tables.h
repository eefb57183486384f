#pragma once
// The tables authored with the scenes that the player state reads: the grid size of the
// backpack, the life casket and the treasure bag at each of their levels, and the
// selectable portraits. They live in content/tables/player.json.
#include <string>
#include <vector>

#include "data/load_problem.h"

// A grid size: columns × rows.
struct 网格宽高 {
    int 宽 = 0;
    int 高 = 0;

    bool operator==(const 网格宽高&) const = default;
};

// The highest level of each container: the backpack, the casket and the warehouses by
// their paid upgrades, the treasure bag by the breakthroughs at levels 10 and 30.
inline constexpr int 最高背包等级 = 4;
inline constexpr int 最高命匣等级 = 3;
inline constexpr int 最高法宝袋等级 = 2;
inline constexpr int 最高仓库等级 = 3;

// The size at a level of a per-level table: a level outside it takes the nearest end;
// an empty table (none loaded) gives 0 × 0.
inline 网格宽高 按等级取网格(const std::vector<网格宽高>& 表, int 等级) {
    if (表.empty()) return {};
    const int 末级 = static_cast<int>(表.size()) - 1;
    return 表[static_cast<std::size_t>(等级 < 0 ? 0 : 等级 > 末级 ? 末级 : 等级)];
}

struct 玩家表格 {
    std::vector<网格宽高> 背包宽高;    // by 背包等级, from level 0
    std::vector<网格宽高> 命匣宽高;    // by 命匣等级
    std::vector<网格宽高> 法宝栏宽高;  // by 法宝袋等级
    std::vector<std::string> 立绘组;   // portrait pictures, paths under content/

    // The shipped tables: content/tables/player.json.
    static std::string 默认文件();
    // Reads the tables from a file. Every problem is listed (a table shorter than the
    // levels the upgrades reach, a bad size, a wrong type); on any problem 结果 is left as
    // it was.
    static 加载问题列表 加载(const std::string& 文件, 玩家表格& 结果);
};

struct 定义库;

// Every treasure must fit the largest treasure bag, as it lies or turned: one that does
// not could never be carried into a fight.
加载问题列表 检查法宝尺寸(const 玩家表格& 表格, const 定义库& 库);
