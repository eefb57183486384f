#include "player/player_types.h"

#include "engine/ui/layout_registry.h"
#include "player/character_panel.h"
#include "player/food_buff_panel.h"
#include "player/head_avatar.h"
#include "player/point_button.h"
#include "player/portrait_panel.h"
#include "player/reincarnation_panel.h"
#include "player/skill_infusion.h"
#include "player/technique_cell.h"
#include "player/technique_infusion.h"
#include "player/technique_loadout_panel.h"

void 注册玩家布局类型() {
    engine::register_type<转世面板逻辑>("转世面板逻辑");
    engine::register_type<加点按钮>("加点按钮");
    engine::register_type<功法装配面板逻辑>("功法装配面板逻辑");
    engine::register_type<功法列表按钮格子逻辑>("功法列表按钮格子逻辑");
    engine::register_type<真意灌注功法>("真意灌注功法");
    engine::register_type<真意灌注技艺>("真意灌注技艺");
    engine::register_type<人物面板逻辑>("人物面板逻辑");
    engine::register_type<形象面板逻辑>("形象面板逻辑");
    engine::register_type<形象按钮逻辑>("形象按钮逻辑");
    engine::register_type<灵食面板脚本>("灵食面板脚本");
    engine::register_type<场景头像显示>("场景头像显示");
}
