#pragma once
// Whole battles on the real battle controller with nobody at the screen (the map enemy
// drawn from its template as the map draws one, 地图敌人::按模板): a player of a given level built
// from the base values and the breakthrough gains, and a player who plays every turn the
// way the enemy does (a random ready spell, else a skip).
#include <string>
#include <vector>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "player/player_state.h"

// A player of that level (1..40) with the named techniques (core techniques and spells,
// each at 0-based level 技法等级) and treasures (at the player's realm, of quality 品阶).
struct 玩家配置 {
    int 等级 = 1;
    std::vector<std::string> 功法{};
    std::vector<std::string> 术法{};
    std::vector<std::string> 法宝{};
    int 技法等级 = 0;
    int 法宝品阶 = 0;
};
void 准备玩家(玩家数据& 玩家, const 玩家配置& 配置);

// Plays the player's turn: a ready, affordable spell at random, otherwise a skip.
void 自动出手(战斗管理器& 管理器);

struct 对决结果 {
    bool 结束 = false;
    bool 胜利 = false;
    bool 僵持 = false;
    float 用时 = 0;  // seconds of battle time
};
// Runs the started battle frame by frame (the controller and everything under it) until
// it ends or `上限` seconds of battle time pass.
对决结果 打到结束(战斗管理器& 管理器, float 帧 = 1.0f / 30.0f, float 上限 = 3600);
