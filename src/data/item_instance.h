#pragma once
// One concrete item held by exactly one list (a warehouse, the backpack, a container's
// contents). Lists own their items through 物品列表, so an item keeps its address while it
// moves between lists and can be looked up by identity.
#include <memory>
#include <string>
#include <vector>

#include "data/item_definition.h"
#include "data/toast_sink.h"

struct 物品实例;
using 物品列表 = std::vector<std::unique_ptr<物品实例>>;

struct 物品实例 {
    explicit 物品实例(const 物品数据* 定义);

    const 物品数据* 数据 = nullptr;
    int 剩余使用次数 = 0;
    int 最大耐久 = 0;
    int 物品价值 = 0;
    int 境界 = 1;
    int 品阶 = 0;
    bool 是否旋转 = false;
    int 起始列 = -1;  // -1: not placed
    int 起始行 = -1;
    int 当前宽度 = 1;
    int 当前高度 = 1;
    bool 是否揭示 = false;
    // The player's lock: a locked item is never sold, discarded or crafted with.
    bool 已锁定 = false;

    // Turns a non-square footprint by a quarter; the position is left to the grid.
    void 旋转();

    // Uses up one use. When the uses run out the item leaves its grid container through
    // 容器.删除物品(物品实例&), which may destroy it: nothing of the item is touched after.
    template <class 网格容器>
    requires requires(网格容器& 容器, 物品实例& 物品) { 容器.删除物品(物品); }
    void 减少耐久(网格容器& 容器);

    // The same for a plain list. An exhausted item is taken out of the list and handed
    // back (the caller may keep it or let it go); otherwise the result is empty.
    std::unique_ptr<物品实例> 减少耐久(物品列表& 列表);

  private:
    // Steps 1 and 3 of using up a use: one use less and the value recomputed.
    // True when the item is exhausted.
    bool 消耗一次();
    std::string 耗尽提示() const;
};

template <class 网格容器>
requires requires(网格容器& 容器, 物品实例& 物品) {
    容器.删除物品(物品);
}
void 物品实例::减少耐久(网格容器& 容器) {
    if (!消耗一次()) return;
    const std::string 文本 = 耗尽提示();
    容器.删除物品(*this);
    提示::显示(文本);
}
