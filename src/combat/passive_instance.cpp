/*
 * Resolves a technique's passive for one level into the buff, turns and count it adds, and
 * composes its coloured description.
 */
#include "combat/passive_instance.h"

#include "combat/per_level.h"
#include "data/buff_definition.h"
#include "engine/format.h"

namespace {

std::string 着色buff名(const buff数据& buff) {
    const char* 颜色 = buff.buff类型 == buff种类::增益   ? "<color=blue>"
                       : buff.buff类型 == buff种类::减益 ? "<color=red>"
                                                         : "<color=yellow>";
    return 颜色 + buff.buff名称 + "</color>";
}

}  // namespace

// The definition and the buff are kept by pointer and must outlive this object. A level outside
// the arrays gives 0 turns and 0 buffs.
被动效果实例::被动效果实例(const 被动效果& 被动, const buff效果& 附加, int 等级,
                           const std::string& 功法名称)
    : 数据(&被动),
      buff等级(等级),
      添加buff(附加.附加buff),
      添加回合数(按等级取值(附加.buff回合, 等级)),
      添加buff数(按等级取值(附加.buff个数, 等级)) {
    // Only a 减益 buff reads as given to the enemy; without a buff the text says self and leaves the
    // name blank.
    const bool 给敌人 = 添加buff && 添加buff->buff类型 == buff种类::减益;
    被动描述 = engine::format("「<color=blue>{0}</color>」功法效果:{1}{2}{3}个{4}持续{5}回合",
                              功法名称, std::string(触发回调点名称(被动.触发事件)),
                              给敌人 ? "给敌人添加" : "给自己添加", 添加buff数,
                              添加buff ? 着色buff名(*添加buff) : std::string(), 添加回合数);
}
