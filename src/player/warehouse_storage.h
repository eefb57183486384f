#pragma once
// Where a newly obtained item goes in the player's warehouses, and the names of the
// player's item lists.
#include <string>

#include "data/item_instance.h"

class 玩家数据;

namespace 静态工具 {

// Stores a new item of that definition in the first warehouse in use with room, else the
// temporary warehouse, and tells the player where it went. False when it was lost (or
// when there is no player state).
bool 放入仓库(const 物品数据& 新物品);
// "一号仓库" … "六号仓库", "临时仓库", "玩家背包", "玩家命匣", "玩家法宝袋" for the field
// that is this very list, else "未知仓库".
std::string 获取仓库字段名(const 玩家数据& 实例, const 物品列表& 目标仓库);

}  // namespace 静态工具
