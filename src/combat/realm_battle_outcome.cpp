#include "combat/realm_battle_outcome.h"

#include <algorithm>

#include "combat/combatant.h"
#include "data/enemy_template.h"
#include "data/static_tools.h"
#include "inventory/storage_buttons.h"
#include "inventory/storage_panel.h"
#include "player/codex.h"
#include "player/player_state.h"
#include "player/run_history.h"
#include "run/container_state.h"
#include "run/enemy_state.h"
#include "run/map_node.h"
#include "run/option_actions.h"
#include "run/run_controller.h"
#include "shell/ui_manager.h"

void 幻境战斗结算::敌人被击败(地图敌人& 节点敌人) {
    地图管理器* 管理 = 地图管理器::Instance();
    if (!管理 || !管理->当前节点) return;
    节点类& 节点 = *管理->当前节点;
    // The very enemy fought, not the first one equal to it: two enemies of one group may
    // stand on a node, and only the beaten one goes.
    const auto 位置 = std::ranges::find_if(
        节点.节点敌人, [&](const 敌人状况& e) { return e.敌人属性 && &*e.敌人属性 == &节点敌人; });
    if (位置 == 节点.节点敌人.end()) return;
    const 敌人模板* 模板 = 位置->模板(管理->地图难度);
    if (管理->面对敌人 == &*位置) 管理->面对敌人 = nullptr;
    节点.节点敌人.erase(位置);  // the enemy goes with its entry
    撤去敌人标识(节点);
    容器状况* 掉落 = nullptr;
    if (模板 && 模板->敌人掉落物容器) {
        节点.添加新容器(*模板->敌人掉落物容器);
        掉落 = &节点.容器存档.back();
    }
    管理->销毁选项();
    管理->刷新选项();
    管理->击杀数 += 1;
    if (玩家数据* 玩家 = 玩家数据::Instance(); 玩家 && 模板)
        记下所遇敌人(*玩家, 模板->模板名称, true);
    if (!掉落) return;
    // Opened at once, so this is its first opening: one search, as a searched container
    // and an event's reward container count.
    静态工具::随机容器物品(*掉落, 掉落->容器物品, 管理->当前掉落权重());
    掉落->容器是否第一次打开 = false;
    管理->搜刮数 += 1;
    if (容器面板逻辑* 面板 = 打开容器面板())
        面板->显示(&掉落->容器物品, 掉落->容器宽, 掉落->容器高, 掉落->容器名称);
}

void 幻境战斗结算::战斗落败() {
    if (地图管理器* 管理 = 地图管理器::Instance()) {
        管理->失败 = true;
        const 敌人模板* 模板 = 管理->面对敌人 ? 管理->面对敌人->模板(管理->地图难度) : nullptr;
        管理->落败原因 = std::string(落败结局前缀) + (模板 ? 模板->模板名称 : "强敌");
        if (玩家数据* 玩家 = 玩家数据::Instance(); 玩家 && 模板)
            记下所遇敌人(*玩家, 模板->模板名称, false);
    }
    if (UI管理器* 界面 = UI管理器::_instance()) 界面->打开面板("失败面板");
}

void 幻境战斗结算::播放地图音乐() {
    if (地图管理器* 管理 = 地图管理器::Instance()) 管理->播放背景音乐();
}
