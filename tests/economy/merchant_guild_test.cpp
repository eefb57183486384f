#include "economy/merchant_guild.h"

#include <gtest/gtest.h>

#include <array>

#include "economy/economy_fixture.h"
#include "economy/shop_catalogue.h"
#include "engine/random.h"
#include "support/test_paths.h"

namespace {

class 商会测试 : public 经济测试 {
  protected:
    商会货单 货单() {
        商会货单 结果;
        const auto 问题 = 商会货单::加载(fixtures_folder() + "/economy/merchant_guild.json",
                                         物品数据管理器::实例().定义(), 结果);
        EXPECT_TRUE(问题.empty());
        return 结果;
    }
    // Weights that always roll the one quality given.
    static std::array<int, 6> 只出(int 品阶) {
        // The other five weights stay 0, so a roll can only land on 品阶, which must lie in 0 to 5
        // because operator[] does not check it.
        std::array<int, 6> 权重{};
        权重[static_cast<std::size_t>(品阶)] = 1000;
        return 权重;
    }
};

TEST_F(商会测试, PricesAreTheValueAndAQuarterTruncated) {
    // The price is the value times 5/4 with the fraction dropped: 3 gives 3.75 and so 3, 7 gives
    // 8.75 and so 8, while 100 comes out even at 125.
    for (auto [价值, 价格] : {std::pair{3, 3}, {10, 12}, {100, 125}, {0, 0}, {7, 8}}) {
        const 物品数据& 定义 = 临时定义.新定义("货", 1, 1, 1, 0, 价值);
        EXPECT_EQ(商会::商品价格(定义), 价格) << 价值;
    }
}

TEST_F(商会测试, TheCatalogueNamesResolveAndEveryProblemIsListed) {
    const 商会货单 读到 = 货单();
    EXPECT_EQ(读到.必需商品.size(), 3u);
    EXPECT_EQ(读到.抽奖物品.size(), 5u);
    商会货单 结果 = 读到;
    // The load goes over a catalogue that already holds good data, so the last check can tell an
    // untouched 结果 from an overwritten one. The expected positions also fix the order of the
    // reports and show that loading goes on after the first problem.
    const auto 问题 = 商会货单::加载(fixtures_folder() + "/economy/merchant_guild_broken.json",
                                     物品数据管理器::实例().定义(), 结果);
    std::vector<std::string> 位置;
    for (const auto& 一个 : 问题)
        位置.push_back(一个.位置);
    EXPECT_EQ(位置, (std::vector<std::string>{"/必需商品/1", "/所有商品", "/抽奖物品/0", "/分类",
                                              "/抽奖次数", "/折扣"}));
    EXPECT_EQ(结果.必需商品, 读到.必需商品) << "a broken catalogue leaves the old one";
}

TEST_F(商会测试, TheStockHoldsTheNeededGoodsAndFifteenPicksPerRealm) {
    玩家->境界 = 2;
    玩家->随机商品 = {&物品("化神丹")};
    // A restock replaces the old list: 3 needed goods, 15 picks for realm 1 and 15 for realm 2
    // make 33, and a leftover 化神丹 would make it 34.
    商会::进货(*玩家, 货单());
    const auto& 货 = 玩家->随机商品;
    ASSERT_EQ(货.size(), 3u + 15u + 15u);
    EXPECT_EQ(
        std::vector(货.begin(), 货.begin() + 3),
        (std::vector<const 物品数据*>{&物品("《引气诀》"), &物品("回春丹"), &物品("结金丹")}));
    for (std::size_t i = 3; i < 18; ++i)
        EXPECT_EQ(货[i]->境界, 1);
    // Fifteen picks from a single candidate only work because the same item may be picked again.
    for (std::size_t i = 18; i < 货.size(); ++i)
        EXPECT_EQ(货[i]->境界, 2) << "realm 2 of the fixture: 古玉璧 only";
}

TEST_F(商会测试, DuplicatesStackAndASoldOutStackLeaves) {
    const 物品数据& 草 = 物品("灵草");
    const 物品数据& 铁 = 物品("铁精");
    玩家->境界 = 1;
    玩家->灵石 = 1000;
    // The three 灵草 are scattered, so stacking has to gather equal pointers from the whole stock
    // and not just from neighbours.
    玩家->随机商品 = {&铁, &草, &物品("古玉璧"), &草, &草};
    EXPECT_EQ(商会::分类商品(*玩家, 1), (std::vector<商会::商品堆>{{&草, 3}, {&铁, 1}}))
        << "quality order; 古玉璧 is of another type and realm";
    EXPECT_EQ(商会::库存文本(3, 3), "库存数量:3/3");
    // Each buy takes one piece at 12 stones, so three cost 36 and leave 964. At 0 the stack
    // disappears from the tab instead of staying as an empty entry.
    for (int 剩 : {2, 1, 0}) {
        ASSERT_TRUE(商会::购买(*玩家, 草));
        EXPECT_EQ(商会::库存数量(*玩家, 草), 剩);
    }
    EXPECT_EQ(商会::分类商品(*玩家, 1), (std::vector<商会::商品堆>{{&铁, 1}}));
    EXPECT_EQ(玩家->灵石, 1000 - 3 * 12);
    EXPECT_EQ(件数(草), 3);
}

// Nothing is paid without the goods: each refusal leaves stones, stock and warehouses.
TEST_F(商会测试, ABuyIsPaidOnlyForGoodsInStockThatFit) {
    struct 情形 {
        const char* 名称;
        int 灵石;
        bool 有货;
        bool 仓库满;
        bool 留位;  // the last free cell is kept for an item waiting to be placed
        bool 成交;
        const char* 提示;
    };
    const 物品数据& 草 = 物品("灵草");  // 1 × 1, 12 stones
    for (const 情形& 例 : {
             情形{"bought", 20, true, false, false, true, "成功购买<color=#"},
             情形{"sold out", 20, false, false, false, false, "该物品已售罄"},
             情形{"too few stones", 11, true, false, false, false, "灵石不足"},
             情形{"warehouses full", 20, true, true, false, false, "仓库已满，无法购买"},
             情形{"the last cell is promised", 20, true, true, true, false, "仓库已满，无法购买"},
         }) {
        SCOPED_TRACE(例.名称);
        重置();
        玩家->灵石 = 例.灵石;
        if (例.有货) 玩家->随机商品 = {&草};
        if (例.仓库满) {
            填满(玩家->一号仓库, 填充物);
            填满(玩家->临时仓库, 填充物);
        }
        if (例.留位) {
            玩家->一号仓库.pop_back();                         // frees the last cell
            玩家->一号仓库.push_back(新物品(填充物, -1, -1));  // which a waiting item takes
        }
        // Counted after the waiting item is put in, so the later difference is the work of 购买
        // alone.
        const std::size_t 原有 = 玩家->一号仓库.size() + 玩家->临时仓库.size();
        EXPECT_EQ(商会::购买(*玩家, 草), 例.成交);
        EXPECT_EQ(玩家->灵石, 例.成交 ? 例.灵石 - 12 : 例.灵石);
        EXPECT_EQ(玩家->一号仓库.size() + 玩家->临时仓库.size(), 原有 + (例.成交 ? 1 : 0));
        // The stock is one piece or none. It ends empty after a sale or if nothing was there; a
        // refusal over stones or space must keep the piece.
        EXPECT_EQ(玩家->随机商品.empty(), 例.成交 || !例.有货);
        ASSERT_FALSE(提示.文本.empty());
        // The success text goes on after the colour tag, so only its beginning is compared.
        EXPECT_TRUE(提示.文本.front().starts_with(例.提示)) << 提示.文本.front();
    }
}

// What is used up (pills, dishes) is told apart from what is kept in the stones' uses.
TEST_F(商会测试, APillOrADishIsBookedApartFromTheGoodsThatAreKept) {
    for (const auto& [名称, 目] :
         {std::pair{"灵草", 账目::商会购买}, std::pair{"青锋剑", 账目::商会购买},
          std::pair{"回春丹", 账目::商会丹食}, std::pair{"红烧肉", 账目::商会丹食}}) {
        SCOPED_TRACE(名称);
        重置();
        const 物品数据& 货 = 物品(名称);
        玩家->灵石 = 10000;
        玩家->随机商品 = {&货};
        const 账目 另一个 = 目 == 账目::商会购买 ? 账目::商会丹食 : 账目::商会购买;
        const long long 之前 = 玩家->总账.累计灵石(目), 另一个之前 = 玩家->总账.累计灵石(另一个);
        ASSERT_TRUE(商会::购买(*玩家, 货));
        EXPECT_EQ(玩家->总账.累计灵石(目) - 之前, -商会::商品价格(货));
        EXPECT_EQ(玩家->总账.累计灵石(另一个), 另一个之前);
    }
}

TEST_F(商会测试, TheLotteryPaysUpFrontAndGivesBackEveryDrawWithoutAnItem) {
    struct 情形 {
        const char* 名称;
        int 灵石;
        int 次数;
        int 品阶;  // the quality every draw rolls
        bool 空奖池;
        bool 仓库满;
        int 剩余灵石;
        int 所得;
    };
    const 商会货单 读到 = 货单();
    // A draw costs 100 and the whole batch must be affordable: three need 300, so 250 stones buy
    // none rather than two. Two draws leave 50, and each draw that yields no item returns its 100,
    // which brings the last three cases back to 250.
    for (const 情形& 例 : {
             情形{"too few for three", 250, 3, 0, false, false, 250, 0},
             情形{"two draws", 250, 2, 0, false, false, 50, 2},
             情形{"no item of the quality", 250, 2, 5, false, false, 250, 0},
             情形{"empty pool", 250, 2, 0, true, false, 250, 0},
             情形{"warehouses full", 250, 2, 0, false, true, 250, 0},
         }) {
        SCOPED_TRACE(例.名称);
        重置();
        玩家->灵石 = 例.灵石;
        // Fortune can change the rolled quality, so it is set to 0 to leave the weights alone in
        // charge.
        玩家->福缘 = 0;
        if (例.仓库满) {
            填满(玩家->一号仓库, 填充物);
            填满(玩家->临时仓库, 填充物);
        }
        const std::size_t 原有 = 玩家->一号仓库.size() + 玩家->临时仓库.size();
        const auto 权重 = 只出(例.品阶);
        const std::vector<const 物品数据*> 空;
        const auto 所得 = 商会::抽奖(*玩家, 例.空奖池 ? 空 : 读到.抽奖物品, 权重, 例.次数);
        EXPECT_EQ(static_cast<int>(所得.size()), 例.所得);
        EXPECT_EQ(玩家->灵石, 例.剩余灵石);
        EXPECT_EQ(玩家->一号仓库.size() + 玩家->临时仓库.size(), 原有 + 所得.size());
        for (const 物品数据* 一件 : 所得)
            EXPECT_EQ(一件, &物品("灵草"));
    }
}

TEST_F(商会测试, TheOddsLineShowsFiveEntriesAndTheRefreshesLeft) {
    // The weights add up to 1000, so 500 reads as 50.0% and the last two, 12 + 3 = 15, as 1.5%.
    const std::array<int, 6> 权重{500, 300, 140, 45, 12, 3};
    const std::string 行 = 商会::抽奖概率行(权重);
    EXPECT_TRUE(行.starts_with("抽奖概率:")) << 行;
    EXPECT_NE(行.find("50.0%"), std::string::npos);
    EXPECT_NE(行.find("1.5%"), std::string::npos) << "绝品 counts quality 4 and 5 together";
    玩家->刷新次数 = 2;
    EXPECT_EQ(商会::刷新次数行(*玩家), "刷新次数:2");
}

class 自动购买测试 : public 商会测试 {
  protected:
    // A recipe of one material whose value and need the case sets.
    void 标记(const 物品数据& 材料, int 需要) {
        配方_.配方名称 = "试炼配方";
        配方_.成品 = &物品("回春丹");
        // The material list and the quantity list are matched by index, so both are replaced
        // together.
        配方_.所需材料 = {&材料};
        配方_.配方所需物品数量 = {需要};
        // The player holds a pointer to 配方_, so a second call also changes the recipe already
        // marked. The list is assigned rather than appended to and keeps one entry.
        玩家->自动购买配方 = {&配方_};
    }
    配方数据 配方_;
};

TEST_F(自动购买测试, BuysWhatTheStonesAllowAtTheRoundedUpPrice) {
    struct 情形 {
        const char* 名称;
        int 价值;
        int 需要;
        int 库存;
        int 灵石;
        int 买到;
        int 花费;
    };
    // The exact price is rounded up once for the whole purchase, not per piece. At value 3, two
    // cost 7.5 and so 8, while three cost 11.25 and so 12, more than 10 stones can pay. At value
    // 10, two cost exactly 25, where rounding each piece to 13 would give 26. A material worth 0
    // is bought in full even with no stones.
    for (const 情形& 例 : {
             情形{"as far as the stones reach", 3, 5, 9, 10, 2, 8},
             情形{"as far as the stock reaches", 3, 5, 3, 100, 3, 12},
             情形{"exactly the need", 10, 2, 9, 100, 2, 25},
             情形{"worth nothing", 0, 4, 9, 0, 4, 0},
         }) {
        SCOPED_TRACE(例.名称);
        重置();
        const 物品数据& 材料 = 临时定义.新定义("材", 1, 1, 1, 0, 例.价值);
        配方_.成品 = &物品("回春丹");
        配方_.所需材料 = {&材料};
        配方_.配方所需物品数量 = {例.需要};
        玩家->自动购买配方 = {&配方_};
        玩家->随机商品.assign(static_cast<std::size_t>(例.库存), &材料);
        玩家->灵石 = 例.灵石;
        商会::自动购买(*玩家);
        EXPECT_EQ(static_cast<int>(玩家->一号仓库.size()), 例.买到);
        EXPECT_EQ(玩家->灵石, 例.灵石 - 例.花费);
        EXPECT_EQ(static_cast<int>(玩家->随机商品.size()), 例.库存 - 例.买到);
        ASSERT_FALSE(提示.文本.empty());
        EXPECT_EQ(提示.文本.back(),
                  engine::format("自动购买: <color=#{0}>材</color> x {1}，花费 {2} 灵石",
                                 静态工具::品阶颜色十六进制(0), 例.买到, 例.花费));
    }
}

// One scene built up in steps: the player's warehouse and stones carry over from one part to the
// next, so the order of the parts matters.
TEST_F(自动购买测试, SaysWhenNothingIsNeededOrNothingCanBeBought) {
    const 物品数据& 草 = 物品("灵草");
    商会::自动购买(*玩家);
    EXPECT_TRUE(提示.文本.empty()) << "no marked recipe: silent";

    标记(草, 1);
    玩家->一号仓库.push_back(新物品(草, 0, 0));
    商会::自动购买(*玩家);
    EXPECT_EQ(提示.文本.back(), "所有配方材料已满足");

    // One of the three is already in the warehouse, so two are still wanted and the stones would
    // suffice; the empty stock alone stands in the way.
    标记(草, 3);
    玩家->灵石 = 1000;
    商会::自动购买(*玩家);
    EXPECT_EQ(提示.文本.back(), "没有需要的配方材料") << "none in stock";

    玩家->随机商品 = {&草, &草};
    仓库全满();
    // Counted after the warehouses are filled, so the final comparison sees only what the purchase
    // did.
    const int 原有 = 件数(草);
    商会::自动购买(*玩家);
    EXPECT_EQ(提示.文本.back(), "没有需要的配方材料") << "no room";
    EXPECT_EQ(玩家->灵石, 1000);
    EXPECT_EQ(件数(草), 原有);
}

}  // namespace
