#include "combat/battle_item_bar.h"

#include <algorithm>

#include "combat/battle_manager.h"
#include "combat/battle_pills.h"
#include "combat/combatant.h"
#include "combat/item_use_button.h"
#include "data/item_definition.h"
#include "data/item_instance.h"
#include "data/toast_sink.h"
#include "engine/ui/layout.h"
#include "player/player_state.h"

战斗中物品栏逻辑::战斗中物品栏逻辑(std::string name) : engine::GridLayout(std::move(name)) {}

void 战斗中物品栏逻辑::on_enable() {
    刷新物品栏();
    for (std::size_t i = 0; i < child_count(); ++i)
        if (!child(i).destroy_pending()) return;  // the old entries go at the end of the frame
    提示::显示("背包中没有可在战斗中使用的物品");
}

void 战斗中物品栏逻辑::刷新物品栏() {
    for (std::size_t i = 0; i < child_count(); ++i)
        child(i).destroy();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    for (const auto& 物品 : 玩家->玩家背包) {
        if (!物品->数据 || !物品->数据->战斗中使用) continue;
        engine::Layouts::instantiate_as<物品使用按钮逻辑>(物品按钮预制体, *this).初始化(*物品);
    }
}

void 战斗中物品栏逻辑::使用(物品实例& 物品) {
    战斗管理器* 管理器 = 战斗管理器::实例();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!管理器 || !玩家 || !管理器->玩家属性 || 管理器->结束战斗) return;
    // The backpack is still the list the item lives in: a used-up pill leaves it there.
    const bool 在背包 =
        std::ranges::any_of(玩家->玩家背包, [&](const auto& p) { return p.get() == &物品; });
    if (在背包) 战斗丹药::服用(*玩家, *管理器->玩家属性, 物品);
}
