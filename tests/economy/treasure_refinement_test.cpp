#include "economy/treasure_refinement.h"

#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "player/progression_tables.h"
#include "support/test_paths.h"

namespace {

class 法宝炼制测试 : public 经济测试 {
  protected:
    // The fixture's prices: 1/3/5/10 a durability point, 300/600/1200/2400 a slot.
    void SetUp() override {
        for (const 加载问题& 问题 :
             成长表格::加载(fixtures_folder() + "/tables/progression.json", 玩家->成长表))
            ADD_FAILURE() << 问题.文本();
    }
    const 成长表格& 表() { return 玩家->成长表; }

    // The fixture's 青锋剑 (2 slots) as an instance of the given state.
    std::unique_ptr<物品实例> 法宝(int 品阶, int 境界, int 价值, int 剩余, int 最大) {
        // These fields belong to the instance and leave the shared definition alone, which still
        // supplies the 2 slots that the upgrade price is multiplied by.
        auto 剑 = std::make_unique<物品实例>(&物品("青锋剑"));
        剑->品阶 = 品阶;
        剑->境界 = 境界;
        剑->物品价值 = 价值;
        剑->剩余使用次数 = 剩余;
        剑->最大耐久 = 最大;
        return 剑;
    }
};

TEST_F(法宝炼制测试, RefiningRaisesTheQualityUpToXuanpin) {
    struct 情形 {
        int 品阶;
        int 价值;
        int 花费;
        const char* 新品质;
    };
    for (const 情形& 例 :
         {情形{0, 100, 20, "灵品"}, 情形{1, 333, 66, "珍品"}, 情形{2, 1000, 200, "玄品"}}) {
        SCOPED_TRACE(例.品阶);
        重置();
        玩家->灵石 = 1000;
        auto 剑 = 法宝(例.品阶, 1, 例.价值, 3, 10);
        EXPECT_EQ(法宝炼制::升级描述(表(), *剑),
                  engine::format("花费{0}灵石将法宝品阶精炼至{1}", 例.花费, 例.新品质));
        ASSERT_TRUE(法宝炼制::精炼(*玩家, *剑));
        EXPECT_EQ(玩家->灵石, 1000 - 例.花费);
        EXPECT_EQ(剑->品阶, 例.品阶 + 1);
        EXPECT_EQ(剑->物品价值, 例.价值 + 例.花费);
        EXPECT_EQ(剑->最大耐久, 11);
        EXPECT_EQ(剑->剩余使用次数, 11);
        EXPECT_EQ(提示.文本.back(),
                  engine::format("消耗{0}灵石，该法宝已精炼至{1}!", 例.花费, 例.新品质));
    }
}

TEST_F(法宝炼制测试, RefusalsChangeNothing) {
    struct 情形 {
        const char* 名称;
        int 品阶;
        int 境界;
        int 炼器等级;
        int 灵石;
        bool (*动作)(玩家数据&, 物品实例&);
        const char* 提示;
    };
    // The stone cases sit one below the price, 199 of 200 and 599 of 600. The refining level has
    // to be above the treasure's realm: level 1 is refused at realm 1, level 2 gets as far as the
    // stones there, and level 4 is refused at realm 4.
    for (const 情形& 例 : {
             情形{"top quality 4", 4, 1, 4, 99999, 法宝炼制::精炼, "该法宝已精炼至最高品质"},
             情形{"top quality 5", 5, 1, 4, 99999, 法宝炼制::精炼, "该法宝已精炼至最高品质"},
             情形{"refine, too few stones", 2, 1, 4, 199, 法宝炼制::精炼, "灵石不足,需要200灵石"},
             情形{"upgrade below xuanpin", 2, 1, 4, 99999, 法宝炼制::升炼,
                  "法宝需要精炼至玄品才可升炼！"},
             情形{"upgrade, refining level 1", 3, 1, 1, 99999, 法宝炼制::升炼, "炼器等级不足!"},
             情形{"upgrade at realm 4", 3, 4, 4, 99999, 法宝炼制::升炼, "炼器等级不足!"},
             情形{"upgrade, too few stones", 3, 1, 2, 599, 法宝炼制::升炼, "灵石不足,需要600灵石"},
             情形{"recharge when full", 2, 1, 4, 99999, 法宝炼制::充灵, "该法宝耐久已满"},
         }) {
        SCOPED_TRACE(例.名称);
        重置();
        玩家->灵石 = 例.灵石;
        玩家->炼器等级 = 例.炼器等级;
        auto 剑 = 法宝(例.品阶, 例.境界, 1000, 10, 10);
        const 物品实例 原样 = *剑;
        EXPECT_FALSE(例.动作(*玩家, *剑));
        // Comparing the whole list shows that a refusal gives exactly one message.
        EXPECT_EQ(提示.文本, std::vector<std::string>{例.提示});
        EXPECT_EQ(玩家->灵石, 例.灵石);
        EXPECT_EQ(std::tie(剑->品阶, 剑->境界, 剑->物品价值, 剑->剩余使用次数, 剑->最大耐久),
                  std::tie(原样.品阶, 原样.境界, 原样.物品价值, 原样.剩余使用次数, 原样.最大耐久));
    }
}

TEST_F(法宝炼制测试, UpgradingLiftsAXuanpinTreasureToTheNextRealm) {
    struct 情形 {
        int 境界;
        int 花费;  // per-slot price × 2 slots
        int 耐久;
        const char* 新境界;
    };
    for (const 情形& 例 :
         {情形{1, 600, 20, "筑基期"}, 情形{2, 1200, 25, "金丹期"}, 情形{3, 2400, 30, "元婴期"}}) {
        SCOPED_TRACE(例.境界);
        重置();
        玩家->灵石 = 5000;
        玩家->炼器等级 = 4;
        auto 剑 = 法宝(3, 例.境界, 999, 1, 12);
        EXPECT_TRUE(法宝炼制::显示升炼(*剑));
        EXPECT_EQ(法宝炼制::升级描述(表(), *剑),
                  engine::format("花费{0}灵石将法宝升炼至{1}", 例.花费,
                                 静态工具::获取大境界名称(例.境界 + 1)));
        ASSERT_TRUE(法宝炼制::升炼(*玩家, *剑));
        EXPECT_EQ(玩家->灵石, 5000 - 例.花费);
        EXPECT_EQ(剑->境界, 例.境界 + 1);
        EXPECT_EQ(剑->品阶, 1);
        EXPECT_EQ(剑->物品价值, 2 * 例.花费);
        EXPECT_EQ(剑->剩余使用次数, 例.耐久);
        EXPECT_EQ(剑->最大耐久, 例.耐久);
        EXPECT_EQ(提示.文本.back(),
                  engine::format("消耗{0}灵石，该法宝已升炼至{1}!", 例.花费, 例.新境界));
    }
}

TEST_F(法宝炼制测试, RechargingCostsTheRealmsPricePerMissingPoint) {
    for (auto [境界, 剩余, 花费] : {std::tuple{1, 0, 25}, {2, 7, 54}, {3, 24, 5}, {4, 20, 50}}) {
        SCOPED_TRACE(境界);
        重置();
        玩家->灵石 = 100;
        auto 剑 = 法宝(1, 境界, 500, 剩余, 25);
        EXPECT_EQ(法宝炼制::耐久行(表(), *剑),
                  engine::format("耐久：{0}/25(每点{1}灵石)", 剩余,
                                 表().法宝补灵价格[static_cast<std::size_t>(境界 - 1)]));
        ASSERT_TRUE(法宝炼制::充灵(*玩家, *剑));
        EXPECT_EQ(玩家->灵石, 100 - 花费);
        EXPECT_EQ(剑->剩余使用次数, 25);
        EXPECT_EQ(剑->物品价值, 500) << "recharging keeps the value";
        EXPECT_EQ(提示.文本.back(), engine::format("已消耗{0}灵石补充该法宝耐久", 花费));
    }
}

TEST_F(法宝炼制测试, TheCastFigureAndThePanelLines) {
    EXPECT_EQ(法宝炼制::施法数值(1, 0), 80);
    EXPECT_EQ(法宝炼制::施法数值(2, 1), 210);
    EXPECT_EQ(法宝炼制::施法数值(3, 3), 540);
    EXPECT_EQ(法宝炼制::施法数值(4, 5), 1250);
    EXPECT_EQ(法宝炼制::施法数值(5, 1), std::nullopt);
    auto 剑 = 法宝(3, 2, 900, 5, 20);
    EXPECT_EQ(法宝炼制::名称行(*剑), 静态工具::品阶颜色的物品名称(3, "玄品青锋剑") + "(筑基)");
    const auto& 定义 = dynamic_cast<const 法宝数据&>(物品("青锋剑"));
    EXPECT_EQ(法宝炼制::附加属性行(*剑), "附加属性：" + 定义.附加属性[1].描述) << "realm 2's bonus";
    EXPECT_EQ(法宝炼制::升级描述(表(), *法宝(5, 1, 900, 5, 20)), "该法宝已精炼至最高品质");
}

}  // namespace
