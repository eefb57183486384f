#pragma once
// How fast a treasure casts in battle and how hard it hits, by the treasure's realm: both
// are 基础 + 品阶 × 每品阶. Authored in content/combat/treasure_slots.json.
#include <optional>
#include <string>
#include <vector>

class 法宝格子数值表 {
  public:
    struct 一档 {
        int 基础 = 0;
        int 每品阶 = 0;
    };

    // The shipped table, read on first use; a missing or broken file is logged once and
    // leaves the table empty (treasures then never fire).
    static const 法宝格子数值表& 实例();
    // Reads a table file; nothing when it cannot be read (the reason is logged).
    static std::optional<法宝格子数值表> 读取(const std::string& 路径);

    explicit 法宝格子数值表(std::vector<一档> 按境界) : 按境界_(std::move(按境界)) {}

    // Speed and power of a treasure of that realm (1-based) and quality; nothing for a
    // realm the table does not cover.
    std::optional<int> 数值(int 境界, int 品阶) const;

  private:
    std::vector<一档> 按境界_;
};
