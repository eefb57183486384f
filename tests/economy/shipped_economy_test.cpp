// The shipped catalogue, lottery pool and recipes: every name resolves and the economy
// offers something at every realm, in every craft.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "data/item_registry.h"
#include "data/static_tools.h"
#include "economy/merchant_guild.h"
#include "economy/shop_catalogue.h"

namespace {

// Loads the shipped data once for the suite and questions it as a whole, without a player. The
// tests compare item pointers, not names, which works because the catalogue is resolved against
// the same registry that 库 returns.
class 发布经济内容Test : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        定义问题_ = 物品数据管理器::实例().初始化();
        // Catalogue names are looked up in the definitions, so after a faulty definition load they
        // would only add follow-on errors. The catalogue is then left empty.
        if (定义问题_.empty()) 货单问题_ = 商会货单::加载(商会货单::默认文件(), 库(), 货单_);
    }
    // The problems found at suite level are raised again here, because a fatal failure in SetUp
    // keeps the test body from running on half-loaded data. They are joined into one message so
    // that a single run shows them all.
    void SetUp() override {
        std::string 全部;
        for (const 加载问题& 一个 : 定义问题_)
            全部 += 一个.文本() + "\n";
        for (const 加载问题& 一个 : 货单问题_)
            全部 += 一个.文本() + "\n";
        ASSERT_TRUE(全部.empty()) << 全部;
    }
    static const 定义库& 库() { return 物品数据管理器::实例().定义(); }
    static bool 在店里(const 物品数据* 物品) {
        for (const auto* 名单 : {&货单_.必需商品, &货单_.所有商品})
            if (std::find(名单->begin(), 名单->end(), 物品) != 名单->end()) return true;
        return false;
    }

    // Static, since GoogleTest builds a new fixture object for each test while the data is loaded
    // once.
    static inline 加载问题列表 定义问题_, 货单问题_;
    static inline 商会货单 货单_;
};

TEST_F(发布经济内容Test, TheFirstShopSellsTheStarterTechniquesAndEveryRealmItsPills) {
    int 入门价 = 0;
    for (const char* 名称 : {"《引气诀》", "《火球术》", "《金刚符》"}) {
        const 物品数据* 玉简 = 物品数据管理器::实例().获取物品数据(名称);
        ASSERT_NE(玉简, nullptr) << 名称;
        EXPECT_EQ(玉简->境界, 1) << 名称;
        EXPECT_NE(std::find(货单_.必需商品.begin(), 货单_.必需商品.end(), 玉简),
                  货单_.必需商品.end())
            << 名称;
        入门价 += 商会::商品价格(*玉简);
    }
    // The three together may cost at most 300, which leaves a new player at least 200 stones.
    EXPECT_LE(入门价, 300) << "a new life starts with 500 stones";
    for (int 境界 = 1; 境界 <= 4; ++境界) {
        // The cast gives null for goods that are not 丹药数据, so they are skipped. The realm must
        // match exactly: a pill of a lower realm does not count for a higher one.
        const bool 有回春 =
            std::any_of(货单_.必需商品.begin(), 货单_.必需商品.end(), [&](const 物品数据* 物品) {
                const auto* 丹 = dynamic_cast<const 丹药数据*>(物品);
                return 丹 && 丹->境界 == 境界 && 丹->影响属性 == "当前气血";
            });
        EXPECT_TRUE(有回春) << "realm " << 境界;
    }
}

TEST_F(发布经济内容Test, EveryRealmHasGoodsAndEveryGoodATab) {
    std::array<int, 4> 每境界{};
    // Realms 1 to 4 map to slots 0 to 3; a good of any other realm would index outside the array.
    for (const 物品数据* 物品 : 货单_.所有商品)
        ++每境界[static_cast<std::size_t>(物品->境界 - 1)];
    for (int n : 每境界)
        EXPECT_GE(n, 10);
    for (const auto* 名单 : {&货单_.必需商品, &货单_.所有商品})
        for (const 物品数据* 物品 : *名单)
            EXPECT_NE(std::find(货单_.分类.begin(), 货单_.分类.end(), 物品->物品类型),
                      货单_.分类.end())
                << 物品->物品名 << " would never be shown";
    EXPECT_FALSE(货单_.抽奖次数.empty());
}

TEST_F(发布经济内容Test, TheLotteryPoolHoldsEveryQualityItsWeightsCanRoll) {
    EXPECT_GE(货单_.抽奖物品.size(), 30u);
    概率表 表;
    ASSERT_TRUE(概率表::加载(概率表::默认文件(), 表).empty());
    int 合计 = 0;
    // The index into the weights is the quality itself. Only qualities 0 and 1 may be absent from
    // the pool, and then only with a weight of 0.
    for (std::size_t 品阶 = 0; 品阶 < 表.抽奖概率数组.size(); ++品阶) {
        合计 += 表.抽奖概率数组[品阶];
        const bool 有 =
            std::any_of(货单_.抽奖物品.begin(), 货单_.抽奖物品.end(),
                        [&](const 物品数据* 物品) { return 物品->品阶 == static_cast<int>(品阶); });
        // The fortune bonus can make any quality from 2 up appear, weight or not.
        EXPECT_TRUE(有 || (品阶 < 2 && 表.抽奖概率数组[品阶] == 0)) << "quality " << 品阶;
    }
    EXPECT_EQ(合计, 1000) << "weights are thousandths";

    // Drawing and selling what was drawn must not make stones: at the authored weights a
    // draw is worth less than its price (the fortune bonus then adds a little).
    double 期望 = 0;
    // Each quality adds its chance times the mean value of its items: a weight of 140 with two
    // items worth 100 and 300 adds 0.14 × 200 = 28. Dividing by 1000.0 keeps the fraction that
    // integer division would lose, and the check on 件 avoids dividing by zero for a quality
    // without items.
    for (std::size_t 品阶 = 0; 品阶 < 表.抽奖概率数组.size(); ++品阶) {
        double 和 = 0;
        int 件 = 0;
        for (const 物品数据* 物品 : 货单_.抽奖物品)
            if (物品->品阶 == static_cast<int>(品阶)) 和 += 物品->价值, ++件;
        if (件 > 0) 期望 += 表.抽奖概率数组[品阶] / 1000.0 * 和 / 件;
    }
    EXPECT_LT(期望, 商会::抽奖单价);
}

TEST_F(发布经济内容Test, EveryCraftMakesSomethingAtEveryRealmFromGoodsTheShopSells) {
    // Indexed by 配方类型, so the order of these entries is the numbering of the crafts, 0 to 4, and
    // must follow it.
    constexpr std::array<int, 5> 成品类型{物品类别::丹药, 物品类别::法宝, 物品类别::符箓,
                                          物品类别::食物, 物品类别::阵盘};
    std::set<std::pair<int, int>> 覆盖;
    const auto& 配方 = 库().配方.全部();
    EXPECT_GE(配方.size(), 40u);
    for (const 配方数据* 一个 : 配方) {
        SCOPED_TRACE(一个->配方名称);
        ASSERT_NE(一个->成品, nullptr);
        EXPECT_EQ(一个->成品->物品类型, 成品类型[static_cast<std::size_t>(一个->配方类型)]);
        覆盖.insert({一个->配方类型, 一个->成品->境界});
        int 材料价值 = 0;
        for (std::size_t i = 0; i < 一个->所需材料.size(); ++i)
            材料价值 += 一个->所需材料[i]->价值 * 一个->配方所需物品数量[i];
        // Materials count with their quantities: 3 pieces worth 10 and 2 worth 5 make 40, so the
        // whole batch of 成品数量 products must be worth at least 40.
        EXPECT_GE(一个->成品->价值 * 一个->成品数量, 材料价值) << "crafting would lose value";
        for (const 物品数据* 材料 : 一个->所需材料) {
            ASSERT_NE(材料, nullptr);
            EXPECT_TRUE(在店里(材料)) << 材料->物品名 << " cannot be bought automatically";
            EXPECT_LE(材料->境界, 一个->成品->境界)
                << 材料->物品名 << " is sold only above the realm that needs it";
        }
    }
    // All 20 pairs of craft and realm must appear, so losing the last recipe of one pair fails
    // here even while the total stays at 40 or more.
    for (int 类型 = 0; 类型 < 5; ++类型)
        for (int 境界 = 1; 境界 <= 4; ++境界)
            EXPECT_TRUE(覆盖.contains({类型, 境界})) << "craft " << 类型 << ", realm " << 境界;
}

// The 元婴 breakthrough's pill and its book are 太虚幻海's own finds: a first life never
// opens that realm, so it cannot reach 元婴 however rich it grows.
const std::set<std::string> 只在幻境里{"培婴丹", "丹方·培婴"};

TEST_F(发布经济内容Test, EveryRecipeBookIsSoldAndFoundInTheRealms) {
    for (const 物品数据* 物品 : 库().物品.全部()) {
        if (!dynamic_cast<const 配方物品*>(物品)) continue;
        EXPECT_EQ(在店里(物品), !只在幻境里.contains(物品->物品名)) << 物品->物品名;
        const bool 可掉落 = std::any_of(
            库().容器.全部().begin(), 库().容器.全部().end(), [&](const 容器数据* 容器) {
                const auto& 池 = 容器->可随机物品.可随机物品;
                return std::find(池.begin(), 池.end(), 物品) != 池.end();
            });
        EXPECT_TRUE(可掉落) << 物品->物品名 << " drops from no container";
    }
}

TEST_F(发布经济内容Test, TheYuanyingPillIsNeitherSoldNorDrawn) {
    for (const auto* 名单 : {&货单_.必需商品, &货单_.所有商品, &货单_.抽奖物品})
        for (const 物品数据* 物品 : *名单)
            EXPECT_FALSE(只在幻境里.contains(物品->物品名)) << 物品->物品名;
}

}  // namespace
