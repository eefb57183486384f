#pragma once
// Where a newly obtained item goes in the player's warehouses, whether new items would all
// find a place there, and the names of the player's item lists.
#include <cstddef>
#include <span>
#include <string>

#include "data/item_instance.h"

class 玩家数据;

namespace 静态工具 {

// How many of the six warehouses are in use (仓库等级 + 1).
std::size_t 在用仓库数(const 玩家数据& 玩家);

// Stores a new item of that definition in the first warehouse in use with room, else the
// temporary warehouse, and tells the player where it went. False when it was lost (or
// when there is no player state).
bool 放入仓库(const 物品数据& 新物品);

// Where a rehearsal of 放入仓库 may put new items: also the temporary warehouse, as
// 放入仓库 does, or only the warehouses in use (the temporary one is not saved).
enum class 仓库范围 { 含临时仓库, 在用仓库 };
// True when new items of these definitions, stored one after another the way 放入仓库
// stores them, all fit within 范围. The guild, the lottery, crafting and a breakthrough
// ask before they take anything, so nothing is spent on an item that would be dropped.
bool 仓库放得下(const 玩家数据& 玩家, std::span<const 物品数据* const> 新物品,
                仓库范围 范围 = 仓库范围::含临时仓库);
bool 仓库放得下(const 玩家数据& 玩家, const 物品数据& 新物品, int 数量 = 1);

// "一号仓库" … "六号仓库", "临时仓库", "玩家背包", "玩家命匣", "玩家法宝袋" for the field
// that is this very list, else "未知仓库".
std::string 获取仓库字段名(const 玩家数据& 实例, const 物品列表& 目标仓库);

}  // namespace 静态工具
