/*
 * Walks the attribute table's rows to fill new-game values and to change a member by name through
 * its member pointer. A name is tried against the plain attributes first, then against the three
 * names of each pool.
 */
#include "data/attribute_table.h"

#include <algorithm>

修士属性 修士属性::新档() {
    修士属性 新;
    for (const 属性表::属性条目& 行 : 属性表::属性行)
        新.*行.成员 = 行.新档值;
    return 新;
}

玩家数值 玩家数值::新档() {
    玩家数值 新;
    for (const 属性表::数值条目& 行 : 属性表::数值行)
        新.*行.成员 = 行.新档值;
// Fields have no run-time row array, so the macro table is expanded here into one assignment per
// field.
#define XUANMING_NEW_GAME(类型, 成员, 新档值) 新.成员 = 新档值;
    XUANMING_ATTRIBUTE_TABLE(XUANMING_TABLE_SKIP, XUANMING_TABLE_SKIP, XUANMING_NEW_GAME,
                             XUANMING_TABLE_SKIP)
#undef XUANMING_NEW_GAME
    return 新;
}

bool 改变修士属性(修士属性& 修士, std::string_view 名称, int 值, bool 战斗中) {
    for (const 属性表::属性条目& 行 : 属性表::属性行) {
        if (!行.改变名 || 名称 != 行.改变名) continue;
        if (战斗中 && 行.战斗 == 属性表::不入战斗) return false;
        修士.*行.成员 += 值;
        return true;
    }
    for (const 属性表::资源池& 池 : 属性表::资源池行) {
        int& 当前 = 修士.*池.当前;
        int& 上限 = 修士.*池.上限;
        if (名称 == 池.当前名) {
            属性表::改变当前值(当前, 上限, 值);
            return true;
        }
        if (名称 == 池.百分比名) {
            // Single precision and truncated, as the content's numbers were tuned with.
            const float 比例 = static_cast<float>(值) / 100.0f;
            // With a maximum of 150 and a change of -25, -37.5 truncates to -37.
            属性表::改变当前值(当前, 上限, static_cast<int>(比例 * static_cast<float>(上限)));
            return true;
        }
        if (名称 == 池.上限名) {
            上限 = std::max(0, 上限 + 值);
            // A lowered maximum pulls the current value down with it; a raised one leaves it
            // alone.
            当前 = 当前 < 0 ? 0 : std::min(上限, 当前);
            return true;
        }
    }
    return false;
}
