/*
 * Registers the battle screen's classes under their own names, so that a layout can create them
 * from text. It has to run before a layout that names one of them is loaded.
 */
#include "combat/combat_types.h"

#include "combat/battle_item_bar.h"
#include "combat/battle_manager.h"
#include "combat/battle_panel.h"
#include "combat/combatant_readout.h"
#include "combat/enemy_panel.h"
#include "combat/item_use_button.h"
#include "combat/progress_track.h"
#include "engine/ui/layout_registry.h"

void 注册战斗布局类型() {
    engine::register_type<战斗管理器>("战斗管理器");
    engine::register_type<战斗面板逻辑>("战斗面板逻辑");
    engine::register_type<战斗人物UI逻辑>("战斗人物UI逻辑");
    engine::register_type<战斗进度条逻辑>("战斗进度条逻辑");
    engine::register_type<战斗中物品栏逻辑>("战斗中物品栏逻辑");
    engine::register_type<物品使用按钮逻辑>("物品使用按钮逻辑");
    engine::register_type<敌人详情面板逻辑>("敌人详情面板逻辑");
}
