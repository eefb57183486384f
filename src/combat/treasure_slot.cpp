#include "combat/treasure_slot.h"

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "combat/treasure_slot_table.h"
#include "data/item_instance.h"

void 战斗法宝格子::初始化(const 物品实例& 物品实例, 战斗人物属性& 主人) {
    物品 = &物品实例;
    法宝 = dynamic_cast<const 法宝数据*>(物品实例.数据);
    法宝品级 = 物品实例.品阶;
    法宝境界 = 物品实例.境界;
    持有者 = &主人;
    施法等级 = 法宝施法等级;
    if (const auto 数值 = 法宝格子数值表::实例().数值(法宝境界, 法宝品级)) {
        施法速度 = static_cast<float>(*数值);
        法宝威力 = *数值;
    }
    if (!法宝 || !法宝->术法) return;
    功法.emplace(法宝->术法);
    功法->等级 = 施法等级;
    if (法宝->术法->类型 == 功法类型::功法) 主人.添加功法被动(*法宝->术法, 施法等级);
}

void 战斗法宝格子::推进(float dt) {
    战斗管理器* 管理器 = 战斗管理器::实例();
    if (!管理器 || !管理器->时间能否流逝 || !功法 || !持有者) return;
    if (功法->功法数据->类型 == 功法类型::功法) return;
    当前进度 += 施法速度 * dt;
    if (当前进度 >= static_cast<float>(管理器->出手进度条)) {
        持有者->法宝施法(*this, *法宝);
        当前进度 = 0;
    }
}
