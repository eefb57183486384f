/*
 * Tracks one item's remaining uses, value and footprint, and gives an exhausted item back to the
 * caller.
 */
#include "data/item_instance.h"

#include <algorithm>
#include <utility>

物品实例::物品实例(const 物品数据* 定义)
    : 数据(定义),
      剩余使用次数(定义->使用次数上限),
      最大耐久(定义->使用次数上限),
      物品价值(定义->价值),
      境界(定义->境界),
      品阶(定义->品阶),
      当前宽度(定义->默认宽度),
      当前高度(定义->默认高度) {}

void 物品实例::旋转() {
    if (数据->默认宽度 == 数据->默认高度) return;
    是否旋转 = !是否旋转;
    当前宽度 = 是否旋转 ? 数据->默认高度 : 数据->默认宽度;
    当前高度 = 是否旋转 ? 数据->默认宽度 : 数据->默认高度;
}

bool 物品实例::消耗一次() {
    剩余使用次数 -= 1;
    // Integer division drops the remainder: value 100 over 3 uses gives 33 each, so one use leaves
    // 66.
    const int 每次价值 = 最大耐久 == 0 ? 0 : 数据->价值 / 最大耐久;
    物品价值 = 每次价值 * 剩余使用次数;
    return 剩余使用次数 <= 0;
}

std::string 物品实例::耗尽提示() const {
    return 数据->物品名 + "耐久已耗尽";
}

std::unique_ptr<物品实例> 物品实例::减少耐久(物品列表& 列表) {
    if (!消耗一次()) return nullptr;
    std::unique_ptr<物品实例> 取出;
    auto 位置 =
        std::find_if(列表.begin(), 列表.end(),
                     [this](const std::unique_ptr<物品实例>& 物品) { return 物品.get() == this; });
    if (位置 != 列表.end()) {
        // Ownership moves out before the erase, which would otherwise destroy this object while
        // 耗尽提示 still needs it.
        取出 = std::move(*位置);
        列表.erase(位置);
    }
    提示::显示(耗尽提示());
    return 取出;
}
