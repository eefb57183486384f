#include "player/item_placement.h"

#include <optional>
#include <utility>

#include "data/occupancy_grid.h"
#include "data/static_tools.h"
#include "engine/log.h"
#include "player/player_state.h"

namespace {

// A saved list and the size of the grid it is shown in.
struct 网格 {
    物品列表 玩家数据::*列表;
    const char* 名称;
    网格宽高 (*大小)(const 玩家数据&);
};

网格宽高 仓库页(const 玩家数据&) {
    return {静态工具::仓库宽, 静态工具::仓库高};
}

constexpr 网格 存档网格[]{
    {&玩家数据::一号仓库, "一号仓库", 仓库页},
    {&玩家数据::二号仓库, "二号仓库", 仓库页},
    {&玩家数据::三号仓库, "三号仓库", 仓库页},
    {&玩家数据::四号仓库, "四号仓库", 仓库页},
    {&玩家数据::五号仓库, "五号仓库", 仓库页},
    {&玩家数据::六号仓库, "六号仓库", 仓库页},
    {&玩家数据::玩家背包, "玩家背包",
     [](const 玩家数据& p) { return 按等级取网格(p.背包宽高, p.背包等级); }},
    {&玩家数据::玩家命匣, "玩家命匣",
     [](const 玩家数据& p) { return 按等级取网格(p.命匣宽高, p.命匣等级); }},
    {&玩家数据::玩家法宝袋, "玩家法宝袋",
     [](const 玩家数据& p) { return 按等级取网格(p.法宝栏宽高, p.法宝袋等级); }},
};

class 安放 {
  public:
    explicit 安放(玩家数据& 玩家) : 玩家_(玩家), 临时_(静态工具::仓库高, 静态工具::仓库宽) {}

    void 检查(const 网格& 格) {
        物品列表& 列表 = 玩家_.*格.列表;
        const 网格宽高 大小 = 格.大小(玩家_);
        for (std::size_t i = 0; i < 列表.size(); ++i)
            按定义改正尺寸(*列表[i], 位置(格, i));
        if (大小.宽 <= 0 || 大小.高 <= 0) return;  // no table loaded: nothing to place against

        占用网格 占用(大小.高, 大小.宽);
        std::vector<std::size_t> 待放;
        // Good places are claimed in a pass of their own, so a misplaced item cannot take the
        // cells of a valid one further down the list. Of two overlapping items the earlier keeps
        // its place.
        for (std::size_t i = 0; i < 列表.size(); ++i) {
            物品实例& 物品 = *列表[i];
            if (已放置(物品) &&
                占用.空闲({物品.起始行, 物品.起始列}, 物品.当前高度, 物品.当前宽度)) {
                占用.占用(物品);
                continue;
            }
            if (已放置(物品)) 报告("存档物品位置无效，重新安放: ", 位置(格, i), 物品);
            待放.push_back(i);
        }
        std::vector<std::size_t> 放不下;
        for (std::size_t i : 待放)
            if (!放入空位(*列表[i], 占用)) 放不下.push_back(i);
        移入临时仓库(列表, 放不下, 格);
    }

    // Callable only on an rvalue, since it moves the report out and leaves 结果_ spent.
    安放结果 结果() && { return std::move(结果_); }

  private:
    static std::string 位置(const 网格& 格, std::size_t i) {
        return std::string(格.名称) + "/" + std::to_string(i);
    }

    void 报告(const char* 说明, const std::string& 位置, const 物品实例& 物品) {
        std::string 行 = 说明 + 位置 + " " + 物品.数据->物品名;
        engine::log::warning(行);
        结果_.改正.push_back(std::move(行));
    }

    void 按定义改正尺寸(物品实例& 物品, const std::string& 位置) {
        const 物品数据& 定义 = *物品.数据;
        // A definition 1 wide and 3 high must read 3 wide and 1 high when turned; for a square the
        // turn changes nothing.
        const bool 转 = 物品.是否旋转 && 定义.默认宽度 != 定义.默认高度;
        const int w = 转 ? 定义.默认高度 : 定义.默认宽度;
        const int h = 转 ? 定义.默认宽度 : 定义.默认高度;
        if (物品.当前宽度 == w && 物品.当前高度 == h) return;
        报告("存档物品尺寸与定义不符，按定义改正: ", 位置, 物品);
        物品.当前宽度 = w;
        物品.当前高度 = h;
    }

    // First fit as it lies, then turned; false leaves the item unplaced.
    static bool 放入空位(物品实例& 物品, 占用网格& 占用) {
        const auto 空位 = 占用.首次适配(物品.当前高度, 物品.当前宽度, 适配顺序::原样优先);
        if (!空位) {
            物品.起始列 = 物品.起始行 = -1;
            return false;
        }
        if (空位->旋转) 物品.旋转();
        物品.起始行 = 空位->起始格.行;
        物品.起始列 = 空位->起始格.列;
        占用.占用(物品);
        return true;
    }

    // The items of 下标组 (in list order) leave the list for the temporary warehouse.
    void 移入临时仓库(物品列表& 列表, const std::vector<std::size_t>& 下标组, const 网格& 格) {
        for (std::size_t i : 下标组) {
            报告("存档物品放不下，移入临时仓库: ", 位置(格, i), *列表[i]);
            ++结果_.移入临时仓库;
            放入空位(*列表[i], 临时_);
            玩家_.载入时放不下.push_back({列表[i].get(), 格.列表});
            玩家_.临时仓库.push_back(std::move(列表[i]));
        }
        std::erase(列表, nullptr);
    }

    玩家数据& 玩家_;
    占用网格 临时_;
    安放结果 结果_;
};

}  // namespace

安放结果 安放载入物品(玩家数据& 玩家) {
    安放 检查(玩家);
    for (const 网格& 格 : 存档网格)
        检查.检查(格);
    return std::move(检查).结果();
}
