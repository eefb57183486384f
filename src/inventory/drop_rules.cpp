#include "inventory/drop_rules.h"

#include <algorithm>
#include <memory>

namespace {

using 覆盖表 = std::vector<std::pair<物品实例*, 格子位置>>;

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

// ---- putting the covered items back into the source ----

// The same page: each covered item takes the next cell of the old footprint as it is, else
// turned, else the first fit anywhere (there is a cell for each, as they lay inside the
// footprint). Every item is handled even after one found no place. One routine for the
// drop (真实放回) and its rehearsal on a copy of the occupancy (演练放回).
template <class 源网格>
bool 同页放回(源网格& 源, const 旧位置& 旧, std::size_t 件数) {
    bool 全部放下 = true;
    std::size_t 下一个 = 0;
    auto 放回一件 = [&](int r, int c) {
        const std::size_t i = 下一个++;
        全部放下 &= 源.放于(i, {r, c}, false) || 源.放于(i, {r, c}, true) || 源.放于首次适配(i);
    };
    for (int r = 旧.起始行; r < 旧.起始行 + 旧.当前高度; ++r)
        for (int c = 旧.起始列; c < 旧.起始列 + 旧.当前宽度 && 下一个 < 件数; ++c)
            放回一件(r, c);
    while (下一个 < 件数)
        放回一件(0, 0);
    return 全部放下;
}

// The drop itself: the covered items, taken out of the target, into the source grid.
class 真实放回 {
  public:
    真实放回(网格模型& 源, std::vector<std::unique_ptr<物品实例>>& 取出) : 源_(源), 取出_(取出) {}

    bool 放于(std::size_t i, 格子位置 位置, bool 旋转) {
        物品实例& 物品 = *取出_[i];
        const bool 可放 = 旋转 ? 源_.检查是否可旋转放置(位置.行, 位置.列, 物品)
                               : 源_.检查是否可放置(位置.行, 位置.列, 物品);
        if (!可放) return false;
        if (旋转) 物品.旋转();
        源_.放置物品(位置.行, 位置.列, std::move(取出_[i]));
        return true;
    }
    // Without room the item stays in the list unplaced rather than being lost (the
    // rehearsal found room for every covered item, so this does not happen).
    bool 放于首次适配(std::size_t i) {
        auto 剩下 = 源_.放入物品(std::move(取出_[i]));
        if (!剩下) return true;
        剩下->起始列 = 剩下->起始行 = -1;
        源_.容器内物品().push_back(std::move(剩下));
        return false;
    }

  private:
    网格模型& 源_;
    std::vector<std::unique_ptr<物品实例>>& 取出_;
};

// The rehearsal: the same put-back on a copy of the source's occupancy, silent.
class 演练放回 {
  public:
    演练放回(占用网格 网格, const 覆盖表& 覆盖) : 网格_(std::move(网格)), 覆盖_(覆盖) {}

    bool 放于(std::size_t i, 格子位置 位置, bool 旋转) { return 放(*覆盖_[i].first, 位置, 旋转); }
    bool 放于首次适配(std::size_t i) { return 首次适配(*覆盖_[i].first); }

    // Takes the place where it is free; false when it is not.
    bool 放(物品实例& 物品, 格子位置 位置, bool 旋转 = false) {
        const int 行跨度 = 旋转 ? 物品.当前宽度 : 物品.当前高度;
        const int 列跨度 = 旋转 ? 物品.当前高度 : 物品.当前宽度;
        if (!网格_.空闲(位置, 行跨度, 列跨度)) return false;
        网格_.占用(位置, 行跨度, 列跨度, 物品);
        return true;
    }
    bool 首次适配(物品实例& 物品) {
        const auto 位置 = 网格_.首次适配(物品.当前高度, 物品.当前宽度);
        return 位置 && 放(物品, 位置->起始格);
    }

  private:
    占用网格 网格_;
    const 覆盖表& 覆盖_;
};

// The source once the dragged and the covered items have left it, with the dragged item at
// its new place when the drop lands in the source list itself.
占用网格 源占用(const 放下操作& 操作, const 覆盖表& 覆盖) {
    const 物品列表& 列表 = 源列表(操作);
    占用网格 网格 = 占用网格::按列表(列表, 操作.当前容器.行数(), 操作.当前容器.列数());
    网格.释放(操作.物品);
    for (const auto& [物品, 位置] : 覆盖)
        网格.释放(*物品);
    if (操作.目标容器.显示中(列表)) {
        const 跨度 新 = 待放跨度(操作);
        网格.占用(操作.目标格子, 新.行, 新.列, 操作.物品);
    }
    return 网格;
}

// Through a page switch: the covered items keep their offsets inside the footprint, or,
// with a turn, wait unplaced for the first fit of the page's next drawing (after the
// page's other unplaced items).
bool 演练换页(演练放回& 源, const 放下操作& 操作, const 覆盖表& 覆盖, const 旧位置& 旧) {
    if (!操作.是否旋转) {
        for (const auto& [物品, 位置] : 覆盖)
            if (!源.放(*物品, {旧.起始行 + 位置.行 - 操作.目标格子.行,
                               旧.起始列 + 位置.列 - 操作.目标格子.列}))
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

void 同页放下(const 放下操作& 操作, std::vector<std::unique_ptr<物品实例>>& 取出,
              const 旧位置& 旧) {
    网格模型& 源 = 操作.当前容器;
    auto 拖动的 = 源.删除物品(操作.物品);
    if (操作.是否旋转) 拖动的->旋转();
    操作.目标容器.放置物品(操作.目标格子.行, 操作.目标格子.列, std::move(拖动的));
    真实放回 放回(源, 取出);
    同页放回(放回, 旧, 取出.size());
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
    演练放回 源(源占用(操作, 覆盖), 覆盖);
    const 旧位置 旧 = 记下位置(操作.物品);
    return 操作.是否切换仓库 ? 演练换页(源, 操作, 覆盖, 旧) : 同页放回(源, 旧, 覆盖.size());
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
