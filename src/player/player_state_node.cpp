/*
 * On waking it creates the player object, registers it as the instance and copies in the authored
 * tables. A duplicate node destroys itself before creating anything, so start does nothing for it.
 */
#include "player/player_state_node.h"

#include "data/content_table.h"
#include "engine/log.h"
#include "engine/time.h"

玩家数据节点::玩家数据节点() : engine::Node("玩家数据") {}

玩家数据节点::~玩家数据节点() = default;

void 玩家数据节点::awake() {
    if (玩家数据::Instance()) {
        destroy();
        return;
    }
    玩家_ = std::make_unique<玩家数据>();
    玩家_->登记为实例();
    玩家_->使用表格(内容表<玩家表格>::实例());
    玩家_->成长表 = 内容表<成长表格>::实例();
    keep_across_scenes();
}

void 玩家数据节点::start() {
    if (!玩家_) return;
    engine::Time::set_target_frame_rate(120);
    engine::Time::set_vsync(false);
}
