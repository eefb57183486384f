#pragma once
// An enemy standing at a map node for one run: the templates of its group (one per
// difficulty), whether it has been probed, and the enemy drawn once the area is populated.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "run/map_enemy.h"

struct 敌人模板;

struct 敌人状况 {
    // The group's own array (shared with the group): 敌人数据[难度] is the template.
    const std::vector<const 敌人模板*>* 敌人数据 = nullptr;
    bool 探查情况 = false;
    std::optional<地图敌人> 敌人属性;  // drawn by the node's 初始化敌人

    // The template of a map difficulty, or nullptr outside the group.
    const 敌人模板* 模板(int 难度) const;

    // Two states are the same enemy when they come from the same group and are probed
    // alike; winning a battle removes the first such entry from its node.
    bool operator==(const 敌人状况& 另一个) const {
        return 敌人数据 == 另一个.敌人数据 && 探查情况 == 另一个.探查情况;
    }
};

template <>
struct std::hash<敌人状况> {
    std::size_t operator()(const 敌人状况& e) const noexcept {
        return std::hash<const void*>()(e.敌人数据) * 31 + std::hash<bool>()(e.探查情况);
    }
};
