#pragma once
// One learned or equipped technique: its definition and its 0-based level.
#include <string>
#include <vector>

#include "data/technique_definition.h"

struct 功法实例 {
    explicit 功法实例(const ::功法数据* sj) : 功法数据(sj) {}

    const ::功法数据* 功法数据 = nullptr;
    int 等级 = 0;  // index into every per-level array; shown as 等级 + 1
    int 当前真意值 = 0;
    int 剩余冷却回合 = 0;  // battle only, not saved

    // The description with its placeholders filled for the current level.
    std::string 获取功法描述() const;

    // Every 占位符 replaced by 数值数组[等级], or "0" when there is no entry at that level.
    static std::string 替换占位符(std::string 原始文本, const std::string& 占位符,
                                  const std::vector<int>& 数值数组, int 等级);
    // Every 占位符 replaced by 值.
    static std::string 替换占位符(std::string 原始文本, const std::string& 占位符,
                                  const std::string& 值);
};
