/*
 * Places two markers along a bar each frame by each side's share of the action threshold. start
 * must have found the manager and measured the bar first.
 */
#include "combat/progress_track.h"

#include <algorithm>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "engine/log.h"

战斗进度条逻辑::战斗进度条逻辑(std::string name) : engine::Widget(std::move(name)) {}

void 战斗进度条逻辑::awake() {
    进度条 = bind<engine::Widget>("进度条");
    玩家头像变换 = bind<engine::Widget>("玩家标记");
    敌人头像变换 = bind<engine::Widget>("敌人标记");
}

void 战斗进度条逻辑::start() {
    战斗管理器实例 = 战斗管理器::实例();
    if (!战斗管理器实例) engine::log::error("找不到战斗管理器实例！");
    进度条宽度 = 进度条->size().x;
}

void 战斗进度条逻辑::重置进度条() {
    if (!战斗管理器实例 || !战斗管理器实例->玩家属性) return;
    最大进度值 = static_cast<float>(战斗管理器实例->出手进度条);
    const auto 放 = [this](engine::Widget* 标记, const 战斗人物属性& 人) {
        const float 比 = std::clamp(人.当前进度 / 最大进度值, 0.0f, 1.0f);
        // Positions count from the bar's middle: with a width of 300, no progress gives -150, half
        // gives 0 and full gives 150.
        标记->set_anchored_position({进度条宽度 * 比 - 0.5f * 进度条宽度, 头像Y偏移});
    };
    放(玩家头像变换, *战斗管理器实例->玩家属性);
    放(敌人头像变换, *战斗管理器实例->敌人属性);
}
