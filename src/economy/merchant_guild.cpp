#include "economy/merchant_guild.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/item_definition.h"
#include "data/recipe_definition.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "economy/shop_catalogue.h"
#include "engine/format.h"
#include "engine/random.h"
#include "player/player_state.h"
#include "player/progression.h"
#include "player/warehouse_storage.h"

namespace 商会 {

namespace {

// Kept as a float so that a bulk purchase rounds its total once. At 价值 3 the unit is 3.75: a
// single piece sells for 3, but four bought automatically cost 15.
float 单价(const 物品数据& 物品) {
    return static_cast<float>(物品.价值) * 1.25f;
}

std::string 彩色名称(const 物品数据& 物品) {
    return 静态工具::品阶颜色的物品名称(物品.品阶, 物品.物品名);
}

// Takes one occurrence of the definition out of the stock; false when there is none.
bool 取出一件(玩家数据& 玩家, const 物品数据& 物品) {
    auto 位置 = std::find(玩家.随机商品.begin(), 玩家.随机商品.end(), &物品);
    if (位置 == 玩家.随机商品.end()) return false;
    玩家.随机商品.erase(位置);
    return true;
}

// What the marked recipes that cannot be made now lack, by material, in first-need order.
std::vector<std::pair<const 物品数据*, int>> 缺少的材料(const 玩家数据& 玩家) {
    std::vector<std::pair<const 物品数据*, int>> 需求;
    for (const 配方数据* 配方 : 玩家.自动购买配方) {
        if (!配方 || 能否制作配方(玩家, *配方)) continue;
        const std::size_t n = std::min(配方->所需材料.size(), 配方->配方所需物品数量.size());
        for (std::size_t i = 0; i < n; ++i) {
            const 物品数据* 材料 = 配方->所需材料[i];
            const int 缺 = 配方->配方所需物品数量[i] - 玩家.计算材料总数(材料);
            if (!材料 || 缺 <= 0) continue;
            auto 已有 = std::find_if(需求.begin(), 需求.end(),
                                     [&](const auto& 项) { return 项.first == 材料; });
            if (已有 != 需求.end())
                已有->second += 缺;
            else
                需求.emplace_back(材料, 缺);
        }
    }
    return 需求;
}

}  // namespace

int 商品价格(const 物品数据& 物品) {
    return static_cast<int>(单价(物品));
}

void 进货(玩家数据& 玩家, const 商会货单& 货单) {
    玩家.随机商品.clear();
    for (const 物品数据* 物品 : 货单.必需商品)
        if (物品 && 物品->境界 <= 玩家.境界) 玩家.随机商品.push_back(物品);
    // Tiers count from 1 up to the player's realm. A tier without goods is skipped, since there
    // would be nothing to pick from; at realm 3 with goods in every tier the loop adds 45 pieces.
    // The same definition may be picked repeatedly and then simply has more pieces.
    for (int t = 1; t <= 玩家.境界; ++t) {
        std::vector<const 物品数据*> 本境界;
        for (const 物品数据* 物品 : 货单.所有商品)
            if (物品 && 物品->境界 == t) 本境界.push_back(物品);
        if (本境界.empty()) continue;
        for (int i = 0; i < 每境界随机商品数; ++i)
            玩家.随机商品.push_back(
                本境界[engine::random::range(0, static_cast<int>(本境界.size()))]);
    }
}

std::vector<商品堆> 分类商品(const 玩家数据& 玩家, int 类型) {
    std::vector<const 物品数据*> 排序(玩家.随机商品.begin(), 玩家.随机商品.end());
    // Null entries must go before the sort, whose comparison dereferences both sides.
    std::erase(排序, nullptr);
    std::stable_sort(排序.begin(), 排序.end(), [](const 物品数据* a, const 物品数据* b) {
        return std::pair{a->境界, a->品阶} < std::pair{b->境界, b->品阶};
    });
    std::vector<商品堆> 结果;
    for (const 物品数据* 物品 : 排序) {
        if (物品->物品类型 != 类型 || 物品->境界 > 玩家.境界) continue;
        auto 堆 = std::find_if(结果.begin(), 结果.end(),
                               [&](const 商品堆& 一堆) { return 一堆.物品 == 物品; });
        if (堆 != 结果.end())
            ++堆->数量;
        else
            结果.push_back({物品, 1});
    }
    return 结果;
}

int 库存数量(const 玩家数据& 玩家, const 物品数据& 物品) {
    return static_cast<int>(std::count(玩家.随机商品.begin(), 玩家.随机商品.end(), &物品));
}

std::string 库存文本(int 数量, int 上限) {
    return engine::format("库存数量:{0}/{1}", 数量, 上限);
}

bool 购买(玩家数据& 玩家, const 物品数据& 物品) {
    if (库存数量(玩家, 物品) <= 0) {
        提示::显示("该物品已售罄");
        return false;
    }
    const bool 用掉 = dynamic_cast<const 丹药数据*>(&物品) || dynamic_cast<const 食物数据*>(&物品);
    if (!玩家.总账.办理({.目 = 用掉 ? 账目::商会丹食 : 账目::商会购买,
                         .收支 = -商品价格(物品),
                         .入库 = {&物品},
                         .放不下提示 = "仓库已满，无法购买",
                         .提示 = {"成功购买" + 彩色名称(物品)}}))
        return false;
    取出一件(玩家, 物品);
    return true;
}

std::vector<const 物品数据*> 抽奖(玩家数据& 玩家, std::span<const 物品数据* const> 奖池,
                                  std::span<const int> 权重, int 次数) {
    std::vector<const 物品数据*> 所得;
    if (次数 <= 0) return 所得;
    if (!玩家.总账.办理({.目 = 账目::商会抽奖, .收支 = -饱和相乘(次数, 抽奖单价)})) return 所得;
    const auto 退还 = [&](std::string 文本) {
        玩家.总账.办理({.目 = 账目::抽奖退还, .收支 = 抽奖单价, .提示 = {std::move(文本)}});
    };
    for (int i = 0; i < 次数; ++i) {
        const int 品阶 = 静态工具::随机选择品质(权重, 玩家.福缘);
        const 物品数据* 物品 = 静态工具::随机物品(奖池, 品阶);
        if (!物品) {
            退还(engine::format("奖池中没有{0}物品，退还{1}灵石", 静态工具::获取品阶名称(品阶),
                                抽奖单价));
            continue;
        }
        // The draw is paid already: a prize with no room is refunded instead.
        if (!静态工具::仓库放得下(玩家, *物品)) {
            退还(engine::format("仓库已满，退还{0}灵石", 抽奖单价));
            continue;
        }
        玩家.总账.办理(
            {.目 = 账目::商会抽奖, .入库 = {物品}, .提示 = {"抽奖获得" + 彩色名称(*物品)}});
        所得.push_back(物品);
    }
    return 所得;
}

void 自动购买(玩家数据& 玩家) {
    if (玩家.自动购买配方.empty()) return;
    auto 需求 = 缺少的材料(玩家);
    if (需求.empty()) {
        提示::显示("所有配方材料已满足");
        return;
    }
    std::stable_sort(需求.begin(), 需求.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    bool 买到 = false;
    for (const auto& [材料, 需要] : 需求) {
        const int 库存 = 库存数量(玩家, *材料);
        if (库存 <= 0) continue;
        const int k = std::min(库存, 需要);
        const float d = 单价(*材料);
        // A material worth nothing costs nothing: every piece in stock is affordable.
        int n = d > 0 ? std::min(k, static_cast<int>(static_cast<float>(玩家.灵石) / d)) : k;
        for (; n >= 1; --n) {
            const int 花费 = static_cast<int>(std::ceil(d * static_cast<float>(n)));
            // Only what fits is bought: fewer pieces are tried when the warehouses are full.
            if (玩家.灵石 < 花费 || !静态工具::仓库放得下(玩家, *材料, n)) continue;
            玩家.总账.办理({.目 = 账目::自动购买,
                            .收支 = -花费,
                            .入库 = std::vector<const 物品数据*>(static_cast<std::size_t>(n), 材料),
                            .后提示 = {engine::format("自动购买: {0} x {1}，花费 {2} 灵石",
                                                      彩色名称(*材料), n, 花费)}});
            for (int i = 0; i < n; ++i)
                取出一件(玩家, *材料);
            买到 = true;
            break;
        }
    }
    if (!买到) 提示::显示("没有需要的配方材料");
}

std::string 抽奖概率行(std::span<const int> 权重) {
    std::vector<std::string> 名称(静态工具::品质名称.begin(), 静态工具::品质名称.end());
    return "抽奖概率:" + 静态工具::抽奖概率文本(权重, 名称);
}

std::string 刷新次数行(const 玩家数据& 玩家) {
    return "刷新次数:" + std::to_string(玩家.刷新次数);
}

}  // namespace 商会
