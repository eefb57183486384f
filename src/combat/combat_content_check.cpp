/*
 * Reports each passive whose attribute condition 属性查询 would throw on, by asking the same lookup
 * table that the battle uses.
 */
#include "combat/combat_content_check.h"

#include "combat/combatant.h"
#include "data/passive_effect.h"

加载问题列表 检查战斗内容(std::span<const 被动效果* const> 被动列表) {
    加载问题列表 问题;
    for (const 被动效果* 被动 : 被动列表) {
        if (被动->触发类型 != 触发类型::属性值触发) continue;
        if (战斗人物属性::可查询属性(被动->触发属性)) continue;
        问题.push_back(
            {"passives", 被动->资源名, "/触发属性", "战斗中无法查询的属性: " + 被动->触发属性});
    }
    return 问题;
}
