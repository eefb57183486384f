#pragma once
// Which cells of a grid are taken, and by which item: the one occupancy table of the grid
// containers, the warehouse placement and the drop rehearsal. Rows go down and columns
// right from (0, 0); a footprint is 行跨度 × 列跨度 cells from its top-left cell.
#include <optional>
#include <vector>

#include "data/item_instance.h"

// A cell, or the top-left cell of a footprint.
struct 格子位置 {
    int 行 = 0;
    int 列 = 0;
    bool operator==(const 格子位置&) const = default;
};

// The order in which a first-fit search tries the places of a footprint. Start cells go
// row by row from the top-left cell; a square footprint is never tried turned.
enum class 适配顺序 {
    仅原样,    // as it lies only
    原样优先,  // every start cell as it lies, then every one turned
    逐格,      // at each start cell as it lies, then turned
};

// Where a first fit puts a footprint: its top-left cell, and whether it lies turned there.
struct 适配位置 {
    格子位置 起始格;
    bool 旋转 = false;
    bool operator==(const 适配位置&) const = default;
};

// "First fit as it lies, else turned": the first place, in 顺序, of a 行跨度 × 列跨度 footprint
// over every start cell of a 行数 × 列数 grid for which 可放(起始格, 行跨度, 列跨度) holds
// (spans swapped when turned). 可放 judges the bounds too, so that a grid that logs its
// tests sees every start cell.
template <class 判断>
std::optional<适配位置> 首个适配位置(int 行数, int 列数, int 行跨度, int 列跨度, 适配顺序 顺序,
                                     判断&& 可放) {
    const bool 可旋转 = 顺序 != 适配顺序::仅原样 && 行跨度 != 列跨度;
    const int 轮数 = 顺序 == 适配顺序::原样优先 && 可旋转 ? 2 : 1;
    const int 每格形态 = 顺序 == 适配顺序::逐格 && 可旋转 ? 2 : 1;
    for (int 轮 = 0; 轮 < 轮数; ++轮)
        for (int r = 0; r < 行数; ++r)
            for (int c = 0; c < 列数; ++c)
                for (int 形 = 0; 形 < 每格形态; ++形) {
                    const bool 旋转 = 轮 + 形 == 1;
                    if (旋转 ? 可放(格子位置{r, c}, 列跨度, 行跨度)
                             : 可放(格子位置{r, c}, 行跨度, 列跨度))
                        return 适配位置{{r, c}, 旋转};
                }
    return std::nullopt;
}

// Whether an item has a place in its grid.
inline bool 已放置(const 物品实例& 物品) {
    return 物品.起始列 >= 0 && 物品.起始行 >= 0;
}

class 占用网格 {
  public:
    占用网格() = default;
    占用网格(int 行数, int 列数);
    // The grid with every placed item of the list marked (the parts inside the grid).
    static 占用网格 按列表(const 物品列表& 列表, int 行数, int 列数);

    int 行数() const { return 行数_; }
    int 列数() const { return 列数_; }
    bool 在网格内(int 行, int 列) const { return 行 >= 0 && 列 >= 0 && 行 < 行数_ && 列 < 列数_; }
    // The item covering a cell; nullptr when free or outside.
    物品实例* 占用者(int 行, int 列) const {
        return 在网格内(行, 列) ? 格_[下标(行, 列)] : nullptr;
    }
    // The footprint lies inside the grid and each of its cells is free or held by 自身.
    bool 空闲(格子位置 起点, int 行跨度, int 列跨度, const 物品实例* 自身 = nullptr) const;
    // The first free place of the footprint, in 顺序.
    std::optional<适配位置> 首次适配(int 行跨度, int 列跨度, 适配顺序 顺序 = 适配顺序::仅原样,
                                     const 物品实例* 自身 = nullptr) const;
    // Marks the cells of the footprint that lie inside the grid as held by 物品.
    void 占用(格子位置 起点, int 行跨度, int 列跨度, 物品实例& 物品);
    // Marks an item at its own place and footprint.
    void 占用(物品实例& 物品) {
        占用({物品.起始行, 物品.起始列}, 物品.当前高度, 物品.当前宽度, 物品);
    }
    // Frees the cells of the item's footprint that it holds.
    void 释放(const 物品实例& 物品);

  private:
    std::size_t 下标(int 行, int 列) const {
        return static_cast<std::size_t>(行) * static_cast<std::size_t>(列数_) +
               static_cast<std::size_t>(列);
    }

    int 行数_ = 0;
    int 列数_ = 0;
    std::vector<物品实例*> 格_;
};
