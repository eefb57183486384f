#include "combat/battle_pills.h"

#include <string_view>

#include "combat/combatant.h"
#include "data/item_definition.h"
#include "data/item_instance.h"
#include "data/toast_sink.h"
#include "player/player_state.h"

namespace 战斗丹药 {

namespace {

bool 恢复类(std::string_view 属性) {
    return 属性 == "当前气血" || 属性 == "当前法力" || 属性 == "当前神识";
}

}  // namespace

bool 可服用(const 物品数据& 物品) {
    const auto* 丹 = dynamic_cast<const 丹药数据*>(&物品);
    return 丹 && 恢复类(丹->影响属性);
}

bool 服用(玩家数据& 玩家, 战斗人物属性& 战斗者, 物品实例& 物品) {
    if (!物品.数据 || !可服用(*物品.数据)) return false;
    const auto& 丹 = static_cast<const 丹药数据&>(*物品.数据);
    if (玩家.丹毒上限 < 丹.丹毒) {
        提示::显示("丹毒过大无法服用此丹药");
        return false;
    }
    战斗者.使用丹药(丹.影响属性, 丹.数值, 物品.境界);
    // The backpack holds the pill; an exhausted one leaves it (and is destroyed).
    物品.减少耐久(玩家.玩家背包);
    return true;
}

}  // namespace 战斗丹药
