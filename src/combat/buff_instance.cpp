#include "combat/buff_instance.h"

#include "combat/combatant.h"
#include "combat/per_level.h"

buff实例::buff实例(const buff数据& 定义, int 施加等级, 战斗人物属性& 持有者, int 回合)
    : 数据(&定义), 等级(施加等级 - 1), 剩余回合(回合), 持有buff者(&持有者) {}

int buff实例::当前数值() const {
    return 按等级取值(数据->基础数值, 等级);
}

void buff实例::触发效果() {
    const auto 保持 = weak_from_this().lock();  // the effect may remove this very buff
    持有buff者->触发buff效果(数据->buff效果, 当前数值());
}

void buff实例::移除buff() {
    const auto 保持 = weak_from_this().lock();
    // The reversal may itself remove this buff (a cleansing debuff): it leaves only once.
    if (移除中 || !持有buff者->持有buff(*this)) return;
    移除中 = true;
    if (数据->buff触发类型) 持有buff者->触发buff效果(数据->buff效果, -当前数值());
    持有buff者->从列表移除(*this);
}
