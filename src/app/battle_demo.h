#pragma once
// A late-game battle to look at and to measure: a cultivator and an enemy with six spells
// and three treasures each (the player's fit the treasure bag a cultivator of that level
// has), from content/combat/battle_demo.json. `xuanming --scene battle` shows it on the
// battle screen; the benchmarks fight it.
#include <memory>

namespace engine {
class Node;
}
class 玩家数据;
struct 地图敌人;
class 战斗管理器;

// Fills the player state and a map enemy from the file; false (logged) when it cannot.
bool 载入演示双方(玩家数据& 玩家, 地图敌人& 敌人);
// Plays the player's turn as nobody at the screen would: a ready, affordable spell at
// random, else a skip.
void 演示自动出手(战斗管理器& 管理器);
// The realm scene's screens with the battle open and under way (the player's turns
// played by 演示自动出手); false when the demo cannot be set up.
bool build_battle_scene(engine::Node& root);
