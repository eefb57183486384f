#pragma once
// The two ways a run ends. Both book the run into the player's record (返回洞府), switch
// to the home scene, refill health, mana and sense and save the game; a failure first
// empties the backpack and the treasure bag, so only the life casket comes home. Each way
// runs once per run: a second call (a double tap, a time-out after the booking) does
// nothing and says so by returning false.
#include <string>

#include "shell/scene_ids.h"

class 地图管理器;

// 撤离方式 is the evacuation's name, which the history keeps.
bool 成功撤离(地图管理器& 管理, const std::string& 撤离方式);
// A lost run goes home, or to the title when the player left it from the settings panel.
// The history says why it was lost (地图管理器::落败原因), else that the player left.
bool 撤离失败回家(地图管理器& 管理, int 去往场景 = 场景编号::洞府);

// What the failure panel shows and the rule keeps: the casket's value, and what is lost.
int 命匣价值();
int 无法带出价值();
