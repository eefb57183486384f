#pragma once
// What the detail box of a technique tablet or a treasure shows beside it: what the player
// has equipped of that kind, to weigh the find against. A tablet names the equipped core
// techniques (or spells, for a spell tablet) with their stages, and says when its own
// technique is learned already; a treasure gives its bonus at its tier and the bonus of
// each treasure in the treasure bag. "" for any other item.
#include <string>

class 玩家数据;
struct 物品实例;

std::string 装备对照(const 玩家数据& 玩家, const 物品实例& 物品);
