#include "data/occupancy_grid.h"

#include <algorithm>

// 格_ is sized from the clamped members, which are declared before it; a negative size gives an
// empty grid.
占用网格::占用网格(int 行数, int 列数)
    : 行数_(std::max(行数, 0)),
      列数_(std::max(列数, 0)),
      格_(static_cast<std::size_t>(行数_) * static_cast<std::size_t>(列数_), nullptr) {}

占用网格 占用网格::按列表(const 物品列表& 列表, int 行数, int 列数) {
    占用网格 网格(行数, 列数);
    for (const auto& 物品 : 列表)
        if (已放置(*物品)) 网格.占用(*物品);
    return 网格;
}

bool 占用网格::空闲(格子位置 起点, int 行跨度, int 列跨度, const 物品实例* 自身) const {
    if (!在网格内(起点.行, 起点.列) || 起点.行 + 行跨度 > 行数_ || 起点.列 + 列跨度 > 列数_)
        return false;
    for (int r = 起点.行; r < 起点.行 + 行跨度; ++r)
        for (int c = 起点.列; c < 起点.列 + 列跨度; ++c) {
            const 物品实例* 占 = 格_[下标(r, c)];
            if (占 && 占 != 自身) return false;
        }
    return true;
}

std::optional<适配位置> 占用网格::首次适配(int 行跨度, int 列跨度, 适配顺序 顺序,
                                           const 物品实例* 自身) const {
    return 首个适配位置(行数_, 列数_, 行跨度, 列跨度, 顺序,
                        [&](格子位置 起点, int 高, int 宽) { return 空闲(起点, 高, 宽, 自身); });
}

void 占用网格::占用(格子位置 起点, int 行跨度, int 列跨度, 物品实例& 物品) {
    for (int r = std::max(起点.行, 0); r < std::min(起点.行 + 行跨度, 行数_); ++r)
        for (int c = std::max(起点.列, 0); c < std::min(起点.列 + 列跨度, 列数_); ++c)
            格_[下标(r, c)] = &物品;
}

// Call before the item moves or turns, as its cells are found from its current place and size.
// Cells held by another item stay.
void 占用网格::释放(const 物品实例& 物品) {
    for (int r = std::max(物品.起始行, 0); r < std::min(物品.起始行 + 物品.当前高度, 行数_); ++r)
        for (int c = std::max(物品.起始列, 0); c < std::min(物品.起始列 + 物品.当前宽度, 列数_);
             ++c)
            if (格_[下标(r, c)] == &物品) 格_[下标(r, c)] = nullptr;
}
