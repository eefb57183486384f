#include "inventory/grid_model.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/log.h"

namespace {

// Sort weight of each 物品类型 1..12; any other type weighs 0.
constexpr std::array<int, 13> 类型权重{0, 0, 900, 600, 400, 300, 100, 100, 700, 0, 500, 800, 200};

}  // namespace

// ---- searches ----

class 网格模型::搜索范围 {
  public:
    explicit 搜索范围(const 网格模型& 网格) : 状态_(网格.搜索_) {
        if (状态_.深度++ == 0) 状态_ = {.深度 = 1};
    }
    ~搜索范围() {
        if (--状态_.深度 > 0 || 状态_.略去 == 0) return;
        engine::log::info(engine::format("本次搜索另有{0}条逐格警告未写出", 状态_.略去));
    }
    搜索范围(const 搜索范围&) = delete;
    搜索范围& operator=(const 搜索范围&) = delete;

  private:
    搜索状态& 状态_;
};

bool 网格模型::写逐格警告(int 行数) const {
    if (搜索_.已写) {
        搜索_.略去 += 行数;
        return false;
    }
    搜索_.已写 = true;
    搜索_.略去 += 行数 - 1;
    return true;
}

网格模型::网格模型() = default;
网格模型::~网格模型() = default;

void 网格模型::设置容器内物品(物品列表* 列表) {
    物品列表* 新列表 = 列表 ? 列表 : &自有列表_;
    // Setting the same list again must not fire 列表已更换, which would cut off a reveal. A new list
    // leaves the cell table as it was, so 打开容器 has to follow.
    if (新列表 == 列表_) return;
    列表_ = 新列表;
    列表已更换();
}

// ---- showing ----

void 网格模型::打开容器() {
    if (容器格子宽 <= 0 && 容器格子高 <= 0) return;
    // The table must be empty before 显示物品图标 marks the items, or marks of the list shown earlier
    // would remain.
    初始化();
    清除所有();
    显示物品图标();
}

void 网格模型::刷新容器() {
    正在揭示 = false;
    清除所有();
    显示物品图标();
}

void 网格模型::初始化() {
    占用_ = 占用网格(容器格子高, 容器格子宽);
    格子已重建();
}

void 网格模型::显示物品图标() {
    auto 绘制已放置 = [this](std::vector<物品实例*>* 待放) {
        for (auto& 物品 : 容器内物品()) {
            if (!已放置(*物品)) {
                if (待放) 待放->push_back(物品.get());
                continue;
            }
            还原物品(*物品);
            绘制图标(*物品);
        }
    };
    std::vector<物品实例*> 待放;
    // All placed items are marked before any unplaced one is fitted; otherwise an unplaced item
    // early in the list could take the cells of a placed one further on.
    绘制已放置(&待放);
    if (待放.empty()) return;
    {
        const 搜索范围 搜索(*this);
        for (物品实例* 物品 : 待放)
            整理物品(*物品);
    }
    正在揭示 = false;
    清除所有();
    // The second pass draws everything afresh, so the icons follow list order. Items that found no
    // room stay unplaced and are left undrawn.
    绘制已放置(nullptr);
}

// ---- tests ----

bool 网格模型::检查区域(int 行, int 列, const 物品实例& 物品, int 行跨度, int 列跨度) const {
    const 搜索范围 搜索(*this);
    for (int i = 行; i < 行 + 行跨度; ++i) {
        for (int j = 列; j < 列 + 列跨度; ++j) {
            if (!在网格内(i, j)) {
                if (写逐格警告())
                    engine::log::warning(engine::format("坐标 {0}, {1} 超出边界", i, j));
                return false;
            }
            const 物品实例* 占 = 占用者(i, j);
            if (!占) continue;
            if (占 != &物品) {
                if (写逐格警告())
                    engine::log::warning(
                        engine::format("坐标 {0}, {1} 已被其他物品占据，跳过", i, j));
                return false;
            }
            // The item's own cell is no failure: only counted ("坐标 i, j
            // 已被占据，但是是本物品，继续").
            ++搜索_.略去;
        }
    }
    return true;
}

bool 网格模型::检查是否可放置(int 行, int 列, const 物品实例& 物品) const {
    return 检查区域(行, 列, 物品, 物品.当前高度, 物品.当前宽度);
}

bool 网格模型::检查是否可旋转放置(int 行, int 列, const 物品实例& 物品) const {
    return 检查区域(行, 列, 物品, 物品.当前宽度, 物品.当前高度);
}

bool 网格模型::检查是否可拖拽放置(int 行, int 列, const 物品实例& 物品, bool 旋转) const {
    if (!容器类型检查(物品)) return false;
    const int h = 旋转 ? 物品.当前宽度 : 物品.当前高度;
    const int w = 旋转 ? 物品.当前高度 : 物品.当前宽度;
    if (h <= 0) return true;
    for (int i = 行; i < 行 + h; ++i) {
        for (int k = 0; k < w; ++k) {
            if (!在网格内(i, 列 + k)) return false;
            const 物品实例* p = 占用者(i, 列 + k);
            if (!p || p == &物品) continue;
            // A 2 × 2 footprint at (1, 1) ends at row 3, column 3. An item 1 high and 2 wide at
            // (2, 1) ends there too and may be covered; at (2, 2) it would end at column 4, so the
            // drop is refused.
            const bool 在内 = p && p->起始行 >= 行 && p->起始列 >= 列 &&
                              p->起始行 + p->当前高度 <= 行 + h &&
                              p->起始列 + p->当前宽度 <= 列 + w;
            if (!在内) return false;
        }
    }
    return true;
}

bool 网格模型::容器类型检查(const 物品实例& 物品) const {
    return 容器类型 == 0 || 容器类型 == 物品.数据->物品类型;
}

bool 网格模型::能否放入物品(const 物品实例& 物品) const {
    const 搜索范围 搜索(*this);
    return 逐格适配(物品).has_value();
}

std::optional<适配位置> 网格模型::逐格适配(const 物品实例& 物品) const {
    return 首个适配位置(行数(), 列数(), 物品.当前高度, 物品.当前宽度, 适配顺序::逐格,
                        [&](格子位置 起点, int 高, int 宽) {
                            return !占用者(起点.行, 起点.列) &&
                                   检查区域(起点.行, 起点.列, 物品, 高, 宽);
                        });
}

// ---- changes ----

void 网格模型::标记(int 行, int 列, 物品实例& 物品) {
    // Each row reports its first cell outside the grid.
    for (int i = 行; i < 行 + 物品.当前高度; ++i)
        for (int j = 列; j < 列 + 物品.当前宽度; ++j)
            if (!在网格内(i, j)) {
                engine::log::error(engine::format(
                    "坐标越界: y={0},x={1}, 物品为{2}, 容器格子宽={3}, 容器格子高={4}", i, j,
                    物品.数据->物品名, 容器格子宽, 容器格子高));
                break;
            }
    占用_.占用({行, 列}, 物品.当前高度, 物品.当前宽度, 物品);
}

物品实例& 网格模型::放置物品(int 行, int 列, std::unique_ptr<物品实例> 物品) {
    // The reference stays good after the move below, since only the pointer changes hands. Nothing
    // is tested here: the caller must have checked the footprint.
    物品实例& 放下的 = *物品;
    重放物品(行, 列, 放下的);
    容器内物品().push_back(std::move(物品));
    return 放下的;
}

void 网格模型::重放物品(int 行, int 列, 物品实例& 物品) {
    // Old marks are not freed here, so the item must hold no other cells. The footprint is read
    // from the current size, so any turn has to come first.
    标记(行, 列, 物品);
    物品.起始列 = 列;
    物品.起始行 = 行;
}

void 网格模型::还原物品(物品实例& 物品) {
    if (已放置(物品)) 标记(物品.起始行, 物品.起始列, 物品);
}

std::unique_ptr<物品实例> 网格模型::删除物品(物品实例& 物品) {
    // The marks and the icon go even when the item turns out not to be in the list.
    占用_.释放(物品);
    移除图标(物品);
    auto& 列表 = 容器内物品();
    auto 位置 =
        std::find_if(列表.begin(), 列表.end(), [&](const auto& p) { return p.get() == &物品; });
    if (位置 == 列表.end()) return nullptr;
    auto 取出 = std::move(*位置);
    列表.erase(位置);
    return 取出;
}

bool 网格模型::首次适配(const 物品实例& 物品, 格子位置& 位置) const {
    const 搜索范围 搜索(*this);
    const auto 找到 = 首个适配位置(
        行数(), 列数(), 物品.当前高度, 物品.当前宽度, 适配顺序::仅原样,
        [&](格子位置 起点, int 高, int 宽) {
            if (const 物品实例* 占 = 占用者(起点.行, 起点.列)) {
                // The occupant's line is one more counted.
                if (写逐格警告(2))
                    engine::log::warning(
                        engine::format("坐标{0} ,{1}已被占据，已跳过。", 起点.行, 起点.列) +
                        "此格被" + 占->数据->物品名 + "占据。");
                return false;
            }
            return 检查区域(起点.行, 起点.列, 物品, 高, 宽);
        });
    if (!找到) {
        engine::log::info("对方容器已满，转移失败");
        return false;
    }
    位置 = 找到->起始格;
    return true;
}

std::unique_ptr<物品实例> 网格模型::放入物品(std::unique_ptr<物品实例> 物品) {
    格子位置 位置;
    if (!物品 || !首次适配(*物品, 位置)) return 物品;
    // The name is copied first because the pointer is empty once the item has been placed.
    const std::string 名称 = 物品->数据->物品名;
    放置物品(位置.行, 位置.列, std::move(物品));
    engine::log::info("放置成功" + 名称);
    return nullptr;
}

bool 网格模型::整理物品(物品实例& 物品) {
    格子位置 位置;
    if (!首次适配(物品, 位置)) return false;
    重放物品(位置.行, 位置.列, 物品);
    engine::log::info("放置成功" + 物品.数据->物品名);
    return true;
}

bool 网格模型::转移物品(物品实例& 物品, 网格模型& 目标) {
    const 搜索范围 搜索(目标);
    const auto 位置 = 目标.逐格适配(物品);
    if (!位置) return false;
    auto 取出 = 删除物品(物品);
    if (!取出) return false;
    if (位置->旋转) 取出->旋转();
    目标.放置物品(位置->起始格.行, 位置->起始格.列, std::move(取出));
    目标.刷新容器();
    return true;
}

void 网格模型::使用物品(物品实例& 物品) {
    const int 原有 = 物品.剩余使用次数;
    物品.剩余使用次数 -= 1;
    // A count of 1 drops to 0 and the item is destroyed, so the caller must not touch it
    // afterwards. A count already at 0 goes to -1 and the item stays.
    if (原有 == 1) 删除物品(物品);
}

// ---- sorting ----

int 网格模型::排序键(const 物品实例& 物品) {
    const int 类型 = 物品.数据->物品类型;
    const int 权重 = 类型 >= 0 && 类型 < static_cast<int>(类型权重.size()) ? 类型权重[类型] : 0;
    // Type 2 at quality 3 covering 2 × 2 cells gives 900 + 3000 + 4 = 3904. Type weights stay
    // below 1000, so for small footprints quality counts before type, and area decides last.
    return 权重 + 物品.品阶 * 1000 + 物品.当前宽度 * 物品.当前高度;
}

std::vector<物品实例*> 网格模型::排序物品(const 物品列表& 列表) {
    // Pointers are sorted and the list itself keeps its order.
    std::vector<物品实例*> 顺序;
    for (const auto& 物品 : 列表)
        顺序.push_back(物品.get());
    std::stable_sort(顺序.begin(), 顺序.end(),
                     [](const 物品实例* a, const 物品实例* b) { return 排序键(*a) > 排序键(*b); });
    return 顺序;
}

bool 网格模型::整理前空间校验(const 物品列表& 列表) const {
    long long 总面积 = 0;
    const 物品实例* 最大 = nullptr;
    for (const auto& 物品 : 列表) {
        const int 面积 = 物品->当前宽度 * 物品->当前高度;
        总面积 += 面积;
        if (!最大 || 面积 > 最大->当前宽度 * 最大->当前高度) 最大 = 物品.get();
    }
    if (总面积 > static_cast<long long>(容器格子宽) * 容器格子高) {
        提示::显示("背包空间不足，无法完成整理");
        return false;
    }
    if (!最大 || 占用_.首次适配(最大->当前高度, 最大->当前宽度, 适配顺序::原样优先)) return true;
    提示::显示("最大物品【" + 最大->数据->物品名 + "】无法放下，请清理空间");
    return false;
}

// Start cells whose footprint runs off the grid are passed over without a warning.
bool 网格模型::尝试摆放物品(物品实例& 物品) {
    const 搜索范围 搜索(*this);
    const auto 位置 = 首个适配位置(行数(), 列数(), 物品.当前高度, 物品.当前宽度, 适配顺序::原样优先,
                                   [&](格子位置 起点, int 高, int 宽) {
                                       return 起点.行 + 高 <= 行数() && 起点.列 + 宽 <= 列数() &&
                                              检查区域(起点.行, 起点.列, 物品, 高, 宽);
                                   });
    if (!位置) return false;
    if (位置->旋转) 物品.旋转();
    重放物品(位置->起始格.行, 位置->起始格.列, 物品);
    return true;
}

整理备份 网格模型::备份() const {
    整理备份 结果;
    // The entries point at the items instead of copying them, so the backup holds only while no
    // item is destroyed.
    for (const auto& 物品 : 容器内物品())
        结果.条目组.push_back({物品.get(), 物品->起始列, 物品->起始行, 物品->是否旋转});
    return 结果;
}

void 网格模型::恢复整理前状态(const 整理备份& 备份) {
    清除所有();
    初始化();
    for (const 整理备份::条目& 条 : 备份.条目组) {
        物品实例& 物品 = *条.物品;
        物品.起始列 = 条.起始列;
        物品.起始行 = 条.起始行;
        物品.是否旋转 = 条.是否旋转;
        // Size is derived from the restored turn flag, and must be set before 还原物品, which marks
        // cells by it.
        物品.当前宽度 = 条.是否旋转 ? 物品.数据->默认高度 : 物品.数据->默认宽度;
        物品.当前高度 = 条.是否旋转 ? 物品.数据->默认宽度 : 物品.数据->默认高度;
        还原物品(物品);
    }
    刷新容器();
}

bool 网格模型::执行整理() {
    // From here the table is empty while the items still carry their old positions. A false return
    // or an exception can leave it partly filled, so the caller has to restore the backup.
    清除所有();
    初始化();
    if (!整理前空间校验(容器内物品())) return false;
    for (物品实例* 物品 : 排序物品(容器内物品())) {
        if (!尝试摆放物品(*物品)) {
            提示::显示("整理异常，已恢复到原状态");
            return false;
        }
    }
    刷新容器();
    提示::显示("背包整理完成");
    return true;
}

bool 网格模型::整理容器() {
    const 搜索范围 搜索(*this);
    const 整理备份 原状 = 备份();
    try {
        if (执行整理()) return true;
    } catch (const std::exception& 异常) {
        engine::log::error(std::string("整理失败：") + 异常.what());
        提示::显示("整理失败，已恢复到原状态");
    }
    // Both a refused sort and a caught exception arrive here.
    恢复整理前状态(原状);
    return false;
}
