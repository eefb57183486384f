#include "inventory/drop_rules.h"

#include <algorithm>
#include <memory>

#include "data/static_tools.h"

namespace {

using 覆盖表 = std::vector<std::pair<物品实例*, 格子位置>>;
using 占用网格 = std::vector<std::vector<bool>>;

// A footprint as rows × columns.
struct 跨度 {
    int 行, 列;
};

跨度 待放跨度(const 放下操作& 操作) {
    const 物品实例& 物品 = 操作.物品;
    return 操作.是否旋转 ? 跨度{物品.当前宽度, 物品.当前高度} : 跨度{物品.当前高度, 物品.当前宽度};
}

// Where the dragged item lay before the drop.
struct 旧位置 {
    int 起始列, 起始行, 当前宽度, 当前高度;
};

旧位置 记下位置(const 物品实例& 物品) {
    return {物品.起始列, 物品.起始行, 物品.当前宽度, 物品.当前高度};
}

// The list covered items go back into.
const 物品列表& 源列表(const 放下操作& 操作) {
    return 操作.是否切换仓库 ? 操作.上个容器 : 操作.当前容器.容器内物品();
}

bool 含有(const 物品列表& 列表, const 物品实例& 物品) {
    return std::any_of(列表.begin(), 列表.end(), [&](const auto& p) { return p.get() == &物品; });
}

bool 被覆盖(const 覆盖表& 覆盖, const 物品实例* 物品) {
    return std::any_of(覆盖.begin(), 覆盖.end(), [&](const auto& 项) { return 项.first == 物品; });
}

// ---- a silent rehearsal of the put-back on a plain occupancy grid ----

class 演练 {
  public:
    演练(int 宽, int 高)
        : 宽_(宽), 高_(高), 网格_(std::max(高, 0), std::vector<bool>(std::max(宽, 0))) {}

    bool 空闲(int 行, int 列, int 行跨度, int 列跨度) const {
        if (行 < 0 || 列 < 0 || 行 + 行跨度 > 高_ || 列 + 列跨度 > 宽_) return false;
        for (int r = 行; r < 行 + 行跨度; ++r)
            for (int c = 列; c < 列 + 列跨度; ++c)
                if (网格_[r][c]) return false;
        return true;
    }
    void 占用(int 行, int 列, int 行跨度, int 列跨度) {
        for (int r = std::max(行, 0); r < std::min(行 + 行跨度, 高_); ++r)
            for (int c = std::max(列, 0); c < std::min(列 + 列跨度, 宽_); ++c)
                网格_[r][c] = true;
    }
    // Takes a place where it is free; false when it is not.
    bool 放(int 行, int 列, int 行跨度, int 列跨度) {
        if (!空闲(行, 列, 行跨度, 列跨度)) return false;
        占用(行, 列, 行跨度, 列跨度);
        return true;
    }
    // First fit of an item in its current orientation, as a grid finds it.
    bool 首次适配(const 物品实例& 物品) {
        const auto 坐标 = 静态工具::尝试放置物品(网格_, 宽_, 高_, 物品.当前宽度, 物品.当前高度);
        if (!坐标) return false;
        占用(坐标->y, 坐标->x, 物品.当前高度, 物品.当前宽度);
        return true;
    }

  private:
    int 宽_, 高_;
    占用网格 网格_;
};

// The source once the dragged and the covered items have left it, with the dragged item at
// its new place when the drop lands in the source list itself.
演练 源演练(const 放下操作& 操作, const 覆盖表& 覆盖) {
    演练 结果(操作.当前容器.列数(), 操作.当前容器.行数());
    const 物品列表& 列表 = 源列表(操作);
    for (const auto& p : 列表)
        if (已放置(*p) && p.get() != &操作.物品 && !被覆盖(覆盖, p.get()))
            结果.占用(p->起始行, p->起始列, p->当前高度, p->当前宽度);
    if (操作.目标容器.显示中(列表)) {
        const 跨度 新 = 待放跨度(操作);
        结果.占用(操作.目标格子.行, 操作.目标格子.列, 新.行, 新.列);
    }
    return 结果;
}

// The same page: each covered item tries one cell of the old footprint as it is, then
// turned, and otherwise takes the first fit anywhere.
bool 演练同页(演练& 源, const 覆盖表& 覆盖, const 旧位置& 旧) {
    std::size_t 下一个 = 0;
    for (int r = 旧.起始行; r < 旧.起始行 + 旧.当前高度; ++r)
        for (int c = 旧.起始列; c < 旧.起始列 + 旧.当前宽度 && 下一个 < 覆盖.size(); ++c) {
            const 物品实例& 物品 = *覆盖[下一个++].first;
            if (源.放(r, c, 物品.当前高度, 物品.当前宽度)) continue;
            if (源.放(r, c, 物品.当前宽度, 物品.当前高度)) continue;
            if (!源.首次适配(物品)) return false;
        }
    for (; 下一个 < 覆盖.size(); ++下一个)
        if (!源.首次适配(*覆盖[下一个].first)) return false;
    return true;
}

// Through a page switch: the covered items keep their offsets inside the footprint, or,
// with a turn, wait unplaced for the first fit of the page's next drawing (after the
// page's other unplaced items).
bool 演练换页(演练& 源, const 放下操作& 操作, const 覆盖表& 覆盖, const 旧位置& 旧) {
    if (!操作.是否旋转) {
        for (const auto& [物品, 位置] : 覆盖)
            if (!源.放(旧.起始行 + 位置.行 - 操作.目标格子.行,
                       旧.起始列 + 位置.列 - 操作.目标格子.列, 物品->当前高度, 物品->当前宽度))
                return false;
        return true;
    }
    for (const auto& p : 源列表(操作))
        if (!已放置(*p) && p.get() != &操作.物品 && !被覆盖(覆盖, p.get())) 源.首次适配(*p);
    for (const auto& 项 : 覆盖)
        if (!源.首次适配(*项.first)) return false;
    return true;
}

// ---- the drop itself ----

// Puts a covered item back at (行, 列) as it is or turned, else at the grid's first fit.
void 放回(网格模型& 源, int 行, int 列, std::unique_ptr<物品实例> 物品) {
    if (源.检查是否可放置(行, 列, *物品)) {
        源.放置物品(行, 列, std::move(物品));
    } else if (源.检查是否可旋转放置(行, 列, *物品)) {
        物品->旋转();
        源.放置物品(行, 列, std::move(物品));
    } else if (auto 剩下 = 源.放入物品(std::move(物品))) {
        // The rehearsal found room for every covered item, so this never runs; should it,
        // the item stays in the list unplaced rather than being lost.
        剩下->起始列 = 剩下->起始行 = -1;
        源.容器内物品().push_back(std::move(剩下));
    }
}

void 同页放下(const 放下操作& 操作, std::vector<std::unique_ptr<物品实例>>& 取出,
              const 旧位置& 旧) {
    网格模型& 源 = 操作.当前容器;
    auto 拖动的 = 源.删除物品(操作.物品);
    if (操作.是否旋转) 拖动的->旋转();
    操作.目标容器.放置物品(操作.目标格子.行, 操作.目标格子.列, std::move(拖动的));
    std::size_t 下一个 = 0;
    for (int r = 旧.起始行; r < 旧.起始行 + 旧.当前高度; ++r)
        for (int c = 旧.起始列; c < 旧.起始列 + 旧.当前宽度 && 下一个 < 取出.size(); ++c)
            放回(源, r, c, std::move(取出[下一个++]));
    for (; 下一个 < 取出.size(); ++下一个)
        放回(源, 0, 0, std::move(取出[下一个]));
    源.刷新容器();
}

void 换页放下(const 放下操作& 操作, const 覆盖表& 覆盖,
              std::vector<std::unique_ptr<物品实例>>& 取出, const 旧位置& 旧) {
    // The grid the drag started in may still show the list (a carried grid, or the page
    // switched back): take the item out through it so its cells are freed too.
    网格模型* 源网格 = 操作.当前容器.显示中(操作.上个容器) ? &操作.当前容器 : nullptr;
    std::unique_ptr<物品实例> 拖动的;
    if (源网格) {
        拖动的 = 源网格->删除物品(操作.物品);
    } else {
        auto& 列表 = 操作.上个容器;
        auto 位置 = std::find_if(列表.begin(), 列表.end(),
                                 [&](const auto& p) { return p.get() == &操作.物品; });
        拖动的 = std::move(*位置);
        列表.erase(位置);
    }
    if (操作.是否旋转) 拖动的->旋转();
    操作.目标容器.放置物品(操作.目标格子.行, 操作.目标格子.列, std::move(拖动的));
    for (std::size_t i = 0; i < 取出.size(); ++i) {
        物品实例& 物品 = *取出[i];
        const 格子位置 位置 = 覆盖[i].second;
        物品.起始列 = 操作.是否旋转 ? -1 : 旧.起始列 + 位置.列 - 操作.目标格子.列;
        物品.起始行 = 操作.是否旋转 ? -1 : 旧.起始行 + 位置.行 - 操作.目标格子.行;
        操作.上个容器.push_back(std::move(取出[i]));
    }
    if (源网格 && 源网格 != &操作.目标容器) 源网格->刷新容器();
}

}  // namespace

namespace 放下规则 {

覆盖表 覆盖物品(const 放下操作& 操作) {
    覆盖表 结果;
    const 跨度 新 = 待放跨度(操作);
    const 网格模型& 目标 = 操作.目标容器;
    for (int r = 操作.目标格子.行; r < 操作.目标格子.行 + 新.行; ++r)
        for (int c = 操作.目标格子.列; c < 操作.目标格子.列 + 新.列; ++c) {
            物品实例* 占用者 = 目标.占用者(r, c);
            if (占用者 && 占用者 != &操作.物品 && !被覆盖(结果, 占用者))
                结果.push_back({占用者, {r, c}});
        }
    return 结果;
}

bool 可以放下(const 放下操作& 操作) {
    if (!操作.目标容器.检查是否可拖拽放置(操作.目标格子.行, 操作.目标格子.列, 操作.物品,
                                          操作.是否旋转))
        return false;
    if (!含有(源列表(操作), 操作.物品)) return false;
    const 覆盖表 覆盖 = 覆盖物品(操作);
    if (覆盖.empty()) return true;
    演练 源 = 源演练(操作, 覆盖);
    const 旧位置 旧 = 记下位置(操作.物品);
    return 操作.是否切换仓库 ? 演练换页(源, 操作, 覆盖, 旧) : 演练同页(源, 覆盖, 旧);
}

bool 放下(const 放下操作& 操作) {
    if (!可以放下(操作)) return false;
    const 覆盖表 覆盖 = 覆盖物品(操作);
    const 旧位置 旧 = 记下位置(操作.物品);
    std::vector<std::unique_ptr<物品实例>> 取出;
    for (const auto& 项 : 覆盖)
        取出.push_back(操作.目标容器.删除物品(*项.first));
    if (操作.是否切换仓库)
        换页放下(操作, 覆盖, 取出, 旧);
    else
        同页放下(操作, 取出, 旧);
    操作.目标容器.刷新容器();
    return true;
}

}  // namespace 放下规则
