#include "meta/meta_types.h"

#include "engine/ui/layout_registry.h"
#include "meta/achievement_panel.h"
#include "meta/ad_rewards.h"
#include "meta/dossier_panel.h"
#include "meta/enter_game.h"
#include "meta/how_to_play_page.h"
#include "meta/redeem_panel.h"
#include "meta/settings_panel.h"
#include "meta/sign_in_gate.h"

void 注册元功能布局类型() {
    engine::register_type<成就面板逻辑>("成就面板逻辑");
    engine::register_type<成就格子脚本>("成就格子脚本");
    engine::register_type<奖励广告面板脚本>("奖励广告面板脚本");
    engine::register_type<感谢广告面板脚本>("感谢广告面板脚本");
    engine::register_type<兑换码脚本>("兑换码脚本");
    engine::register_type<LoginScene>("LoginScene");
    engine::register_type<账号登录>("账号登录");
    engine::register_type<防沉迷登录>("防沉迷登录");
    engine::register_type<进入游戏>("进入游戏");
    engine::register_type<设置面板逻辑>("设置面板逻辑");
    engine::register_type<玩法说明页>("玩法说明页");
    engine::register_type<卷宗面板逻辑>("卷宗面板逻辑");
}
