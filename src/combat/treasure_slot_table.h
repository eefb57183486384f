#pragma once
// How fast a treasure casts in battle and how hard it hits, by the treasure's realm: both
// are 基础 + 品阶 × 每品阶. Authored in content/combat/treasure_slots.json.
#include <optional>
#include <string>
#include <vector>

#include "data/load_problem.h"

class 法宝格子数值表 {
  public:
    struct 一档 {
        int 基础 = 0;
        int 每品阶 = 0;
    };

    法宝格子数值表() = default;
    explicit 法宝格子数值表(std::vector<一档> 按境界) : 按境界_(std::move(按境界)) {}

    // The shipped table (see data/content_table.h).
    static const 法宝格子数值表& 实例();
    static std::string 默认文件();
    // Reads a table file, every problem listed; on any problem 结果 is left as it was.
    static 加载问题列表 加载(const std::string& 文件, 法宝格子数值表& 结果);

    // Speed and power of a treasure of that realm (1-based) and quality; nothing for a
    // realm the table does not cover.
    std::optional<int> 数值(int 境界, int 品阶) const;

  private:
    std::vector<一档> 按境界_;
};
