#include "player/player_state_node.h"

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
    玩家表格 表格;
    for (const 加载问题& 问题 : 玩家表格::加载(玩家表格::默认文件(), 表格))
        engine::log::error(问题.文本());
    玩家_->使用表格(表格);
    for (const 加载问题& 问题 : 成长表格::加载(成长表格::默认文件(), 玩家_->成长表))
        engine::log::error(问题.文本());
    keep_across_scenes();
}

void 玩家数据节点::start() {
    if (!玩家_) return;
    engine::Time::set_target_frame_rate(120);
    engine::Time::set_vsync(false);
}
