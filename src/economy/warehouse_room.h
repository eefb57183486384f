#pragma once
// Whether goods the player is about to pay for would all find a place. The guild, the
// lottery and crafting ask before they take anything, so stones and materials are never
// spent on an item that 放入仓库 would have to drop.
#include <span>

struct 物品数据;
class 玩家数据;

// True when new items of these definitions, stored one after another the way 放入仓库
// stores them (the warehouses in use in order, then the temporary warehouse), all fit.
bool 仓库放得下(const 玩家数据& 玩家, std::span<const 物品数据* const> 新物品);
bool 仓库放得下(const 玩家数据& 玩家, const 物品数据& 新物品, int 数量 = 1);
