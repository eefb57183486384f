#pragma once
// A technique's passive effect for one battle: its definition, the buff it adds when it
// fires, and the count of matching events since it last fired.
#include <string>

#include "data/passive_effect.h"
#include "data/technique_definition.h"

struct 被动效果实例 {
    // 附加 is the technique's buff attachment paired with the passive; 等级 the technique's
    // 0-based level.
    被动效果实例(const 被动效果& 被动, const buff效果& 附加, int 等级, const std::string& 功法名称);

    const 被动效果* 数据;
    int buff等级;
    int 触发次数 = 0;
    const buff数据* 添加buff;
    int 添加回合数;
    int 添加buff数;
    std::string 被动描述;
    // Set while the passive's own buff is being applied: an event that application raises
    // does not fire the same passive again (it would recurse without end).
    bool 应用中 = false;
};
