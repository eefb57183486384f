#pragma once
// The rules of a grid container without its widgets: the cell-occupancy table over a list
// of items, the footprint tests, placing, removing, first fit, moving items to another
// grid and sorting with full rollback. The grid container widget (容器类) adds the cell
// and icon widgets and the timed reveal by overriding the drawing hooks; tests and rules
// use the model alone.
//
// The grid never owns the items: it shows a list that belongs to the player state or to a
// container of a map node, and every change is made in that list in place. After every
// public operation a cell is occupied exactly when it lies under a placed item of the
// list, and then it names that item.
#include <memory>
#include <optional>
#include <vector>

#include "data/item_instance.h"
#include "data/occupancy_grid.h"

// Where each item of a grid lay before sorting, to put it back exactly.
struct 整理备份 {
    struct 条目 {
        物品实例* 物品;
        int 起始列, 起始行;
        bool 是否旋转;
    };
    std::vector<条目> 条目组;
};

class 网格模型 {
  public:
    网格模型();
    virtual ~网格模型();
    网格模型(const 网格模型&) = delete;
    网格模型& operator=(const 网格模型&) = delete;

    // Grid size as set by whoever shows a list here; 初始化 builds the cells to it.
    int 容器格子宽 = 0;
    int 容器格子高 = 0;
    // 0 takes every dropped item, otherwise only items of that 物品类型.
    int 容器类型 = 0;
    // A timed reveal is under way (only the widget reveals; a redraw interrupts it).
    bool 正在揭示 = false;

    // ---- the list shown ----
    物品列表& 容器内物品() const { return *列表_; }
    // nullptr shows an empty list of the grid's own (a grid showing nothing).
    void 设置容器内物品(物品列表* 列表);
    bool 显示中(const 物品列表& 列表) const { return 列表_ == &列表; }

    // ---- the cell table as 初始化 last built it ----
    const 占用网格& 占用() const { return 占用_; }
    int 行数() const { return 占用_.行数(); }
    int 列数() const { return 占用_.列数(); }
    bool 在网格内(int 行, int 列) const { return 占用_.在网格内(行, 列); }
    // The item covering a cell, nullptr when free or outside.
    物品实例* 占用者(int 行, int 列) const { return 占用_.占用者(行, 列); }

    // ---- showing ----
    // Builds the cells and draws the list, unless the size is 0 × 0.
    void 打开容器();
    // Redraws the list already shown (a reveal under way is interrupted).
    void 刷新容器();
    // Rebuilds an all-free cell table of 容器格子高 × 容器格子宽.
    void 初始化();
    // Removes every icon (the cells keep their marks).
    virtual void 清除所有() {}
    // Re-marks and draws every placed item; unplaced items are placed by first fit first.
    void 显示物品图标();

    // ---- tests ----
    // Footprint test in the item's current orientation; cells it holds itself count free.
    bool 检查是否可放置(int 行, int 列, const 物品实例& 物品) const;
    // The same with width and height swapped.
    bool 检查是否可旋转放置(int 行, int 列, const 物品实例& 物品) const;
    // The drop test: the footprint (turned when 旋转) may cover items lying wholly inside it.
    bool 检查是否可拖拽放置(int 行, int 列, const 物品实例& 物品, bool 旋转) const;
    bool 容器类型检查(const 物品实例& 物品) const;
    // Whether the item fits anywhere, as it lies or turned.
    bool 能否放入物品(const 物品实例& 物品) const;

    // ---- changes ----
    // Marks the footprint at (行, 列), sets the position and appends the item to the list.
    物品实例& 放置物品(int 行, int 列, std::unique_ptr<物品实例> 物品);
    // The same for an item already in the list.
    void 重放物品(int 行, int 列, 物品实例& 物品);
    // Re-marks the item's cells at its stored position (an unplaced item has none).
    void 还原物品(物品实例& 物品);
    // Frees the item's cells, removes its icon and takes it out of the list. The item is
    // handed back (nullptr when it was not in the list); letting it go destroys it.
    std::unique_ptr<物品实例> 删除物品(物品实例& 物品);
    // First fit in the current orientation, appended. Without room the item is handed
    // back untouched; nullptr means it was placed.
    [[nodiscard]] std::unique_ptr<物品实例> 放入物品(std::unique_ptr<物品实例> 物品);
    // First fit of an item already in the list; false leaves it unplaced.
    bool 整理物品(物品实例& 物品);
    // Moves the item into the target's first fit (turned if only that fits) and redraws the
    // target. False, and nothing changes, without room.
    bool 转移物品(物品实例& 物品, 网格模型& 目标);
    // One use less; the last use takes the item out (and destroys it).
    void 使用物品(物品实例& 物品);

    // ---- sorting ----
    // Sorts the whole grid by value; on any failure every item is put back where it was.
    bool 整理容器();
    // The items ordered by the sort key, highest first, equal keys in list order.
    static std::vector<物品实例*> 排序物品(const 物品列表& 列表);
    static int 排序键(const 物品实例& 物品);
    bool 整理前空间校验(const 物品列表& 列表) const;
    // First fit as it lies, else turned, at the new place; false leaves the item as it was.
    bool 尝试摆放物品(物品实例& 物品);
    整理备份 备份() const;
    void 恢复整理前状态(const 整理备份& 备份);

  protected:
    // Drawing hooks of the widget: the cells were rebuilt, one placed item is to be drawn,
    // one item's icon is to go.
    virtual void 格子已重建() {}
    // Another list is shown from now on.
    virtual void 列表已更换() {}
    virtual void 绘制图标(物品实例& /*物品*/) {}
    virtual void 移除图标(const 物品实例& /*物品*/) {}

  private:
    // A fit check (one footprint test, or a search over many start cells: first fit, the
    // capacity test, a transfer's target, sorting) writes one per-cell warning line at
    // most, its first failure, and only counts the rest and the cells the item itself
    // holds, closing with the count: a search of a full grid would otherwise write a line
    // or two for every cell, and a drag over the item's own cells one for each. Checks
    // nest; the outermost one closes.
    class 搜索范围;
    struct 搜索状态 {
        int 深度 = 0;
        bool 已写 = false;  // the check's one line is out: the rest is counted
        int 略去 = 0;
    };
    // Whether the next per-cell warning (`行数` lines of it) is written (else counted).
    bool 写逐格警告(int 行数 = 1) const;

    bool 检查区域(int 行, int 列, const 物品实例& 物品, int 行跨度, int 列跨度) const;
    void 标记(int 行, int 列, 物品实例& 物品);
    // First fit with its log lines: the start cell, or none.
    bool 首次适配(const 物品实例& 物品, 格子位置& 位置) const;
    // The place at the first free start cell where the item fits as it lies or else turned
    // (the capacity test and a transfer's target).
    std::optional<适配位置> 逐格适配(const 物品实例& 物品) const;
    bool 执行整理();

    物品列表 自有列表_;
    物品列表* 列表_ = &自有列表_;
    占用网格 占用_;
    mutable 搜索状态 搜索_;
};
