#include "combat/battle_item_bar.h"

#include <algorithm>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "data/item_definition.h"
#include "data/item_instance.h"
#include "data/toast_sink.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "inventory/item_use.h"
#include "player/player_state.h"

战斗中物品栏逻辑::战斗中物品栏逻辑(std::string name) : engine::Widget(std::move(name)) {}

void 战斗中物品栏逻辑::刷新物品栏() {
    for (std::size_t i = 0; i < child_count(); ++i)
        child(i).destroy();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    for (const auto& 物品 : 玩家->玩家背包) {
        if (!物品->数据 || !物品->数据->战斗中使用) continue;
        auto& 按钮 = add_child<engine::Button>("物品格子");
        按钮.set_size({220, 90});
        按钮.set_color(engine::Color::hex(0xEDE4D3));
        auto& 字 = 按钮.add_child<engine::Text>("物品名");
        字.fill_parent(6);
        字.set_font_size(30);
        字.set_alignment(engine::TextAnchor::middle_center);
        字.set_color(engine::Color::hex(0x2B2B2B));
        字.set_text(物品->数据->物品名 + " ×" + std::to_string(物品->剩余使用次数));
        物品实例* 目标 = 物品.get();
        按钮.on_click.add_listener([this, 目标] {
            使用(*目标);
            刷新物品栏();
        });
    }
}

void 战斗中物品栏逻辑::使用(物品实例& 物品) {
    战斗管理器* 管理器 = 战斗管理器::实例();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!管理器 || !玩家 || !管理器->玩家属性 || 管理器->结束战斗) return;
    // The backpack is still the list the item lives in: a used-up pill leaves it there.
    const bool 在背包 =
        std::ranges::any_of(玩家->玩家背包, [&](const auto& p) { return p.get() == &物品; });
    if (在背包) 物品使用::战斗中服用(*玩家, *管理器->玩家属性, 物品);
}
