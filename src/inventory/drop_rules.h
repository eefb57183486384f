#pragma once
// What happens when a dragged item is let go over a grid cell. The item may cover smaller
// items lying wholly inside its footprint; those are swapped back into the grid the drag
// started from, into the place the dragged item leaves. A drop is refused, before anything
// moves, when it fails the target's drop test or when a covered item would find no place
// in the source: nothing is ever lost by a swap.
//
// When the warehouse page was switched during the drag, the source is the list the drag
// started from (the old page); the grid the drag started in is redrawn too if it still
// shows that list, so its cells and icons match it.
#include <utility>
#include <vector>

#include "inventory/grid_model.h"

struct 放下操作 {
    网格模型& 当前容器;  // the grid the drag started in
    物品列表& 上个容器;  // its list at the press
    网格模型& 目标容器;
    格子位置 目标格子;  // the cell under the finger
    物品实例& 物品;
    bool 是否旋转 = false;      // a quarter turn is pending
    bool 是否切换仓库 = false;  // the warehouse page was switched during the drag
};

namespace 放下规则 {

// The items the footprint covers (other than the dragged item), each with its top-left
// cell, in the order met walking the footprint row by row.
std::vector<std::pair<物品实例*, 格子位置>> 覆盖物品(const 放下操作& 操作);
// Whether the drop would go through: the drop test and room for every covered item.
bool 可以放下(const 放下操作& 操作);
// Completes the drop; false (and nothing changes) when it cannot go through.
bool 放下(const 放下操作& 操作);

}  // namespace 放下规则
