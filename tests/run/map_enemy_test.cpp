// A map enemy drawn from its template: attributes within a tenth of the template's, a
// loadout drawn from its lists at the levels it allows, treasures only when they fit; and
// the strength its panel shows.
#include <gtest/gtest.h>

#include <memory>

#include "data/item_registry.h"
#include "data/test_content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "run/map_enemy.h"

namespace {

const 敌人模板& 天骄灵狐() {
    return *物品数据管理器::实例().定义().查找<敌人模板>("灵狐·天骄");
}

TEST(敌人装配Test, AttributesAndLoadoutStayWithinWhatTheTemplateAllows) {
    载入测试定义();
    const 敌人模板& 模板 = 天骄灵狐();
    for (std::uint64_t 种子 = 1; 种子 <= 40; ++种子) {
        SCOPED_TRACE(种子);
        engine::random::seed(种子);
        const 地图敌人 敌人 = 地图敌人::按模板(模板);
        EXPECT_EQ(敌人.人物名称, "灵狐王");
        EXPECT_EQ(敌人.人物等级, 9);
        EXPECT_GE(敌人.灵根, 20);
        EXPECT_LE(敌人.灵根, 29);
        EXPECT_EQ(敌人.当前气血, 敌人.气血上限);
        EXPECT_GE(敌人.气血上限, 288);
        EXPECT_LE(敌人.气血上限, 352);
        // The purple core technique at level 2 - 1 or 2 adds its power; both spells join.
        ASSERT_EQ(敌人.已装配功法.size(), 1u);
        const auto& 功法 = *敌人.已装配功法[0];
        EXPECT_EQ(功法.功法数据->名称, "剑心诀");
        EXPECT_TRUE(功法.等级 == 1 || 功法.等级 == 2) << 功法.等级;
        ASSERT_EQ(敌人.已装配术法.size(), 2u);
        for (const auto& 术法 : 敌人.已装配术法) {
            const int 基础 = 术法->功法数据->品阶 == 1 ? 3 : 2;
            EXPECT_TRUE(术法->等级 == 基础 - 1 || 术法->等级 == 基础) << 术法->功法数据->名称;
        }
        // One 青锋剑 of the template's quality and tier fits the two slots.
        ASSERT_EQ(敌人.法宝.size(), 1u);
        EXPECT_EQ(敌人.法宝[0]->数据->物品名, "青锋剑");
        EXPECT_EQ(敌人.法宝[0]->品阶, 2);
        EXPECT_EQ(敌人.法宝[0]->境界, 1);
        const int 功法威力 = 功法.功法数据->施法威力[static_cast<std::size_t>(功法.等级)];
        const int 法宝威力 = 5;  // 青锋剑's bonus at tier 1
        EXPECT_GE(敌人.施法威力, 117 + 功法威力 + 法宝威力);
        EXPECT_LE(敌人.施法威力, 143 + 功法威力 + 法宝威力);
    }
}

TEST(敌人装配Test, ALevelIsTheBaseOrOneBelowAndNeverBelowTheFirst) {
    engine::Rng 随机(9);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(地图敌人::随机功法等级(0, 随机), 0);
        const int 级 = 地图敌人::随机功法等级(3, 随机);
        EXPECT_TRUE(级 == 2 || 级 == 3) << 级;
    }
}

TEST(敌人装配Test, TreasuresThatNeverFitAreGivenUpWithAWarning) {
    载入测试定义();
    敌人模板 模板 = 天骄灵狐();
    模板.法宝格子 = 0;  // 青锋剑 takes a slot
    engine::log::Capture 日志;
    const 地图敌人 敌人 = 地图敌人::按模板(模板);
    EXPECT_TRUE(敌人.法宝.empty());
    EXPECT_TRUE(日志.contains("为敌人灵狐王寻找符合条件的法宝组合失败，已超过最大尝试次数"));
}

TEST(敌人装配Test, TheStrengthCountsSpellsAndTreasuresButNotCoreTechniques) {
    载入测试定义();
    auto& 定义 = 物品数据管理器::实例();
    地图敌人 敌人;
    敌人.灵根 = 10, 敌人.体魄 = 2, 敌人.护体值 = 5, 敌人.异常抵抗 = 1, 敌人.异常命中 = 2;
    敌人.遁速 = 10, 敌人.施法速度 = 50, 敌人.施法威力 = 100;
    敌人.气血上限 = 1000, 敌人.法力上限 = 100;
    敌人.已装配术法.push_back(std::make_shared<功法实例>(定义.获取功法数据("火球术")));  // 150
    auto 御剑 = std::make_shared<功法实例>(定义.获取功法数据("御剑术"));                 // 品阶 2
    御剑->等级 = 2;                                                                      // 540
    敌人.已装配术法.push_back(御剑);
    敌人.已装配功法.push_back(std::make_shared<功法实例>(定义.获取功法数据("剑心诀")));
    敌人.法宝.push_back(std::make_unique<物品实例>(定义.获取物品数据("青锋剑")));
    敌人.法宝[0]->境界 = 2, 敌人.法宝[0]->品阶 = 3;  // 550
    const int 期望 =
        10 * (10 + 50 + 100) + 5 + 60 + 600 + 30 + 100 / 3 + 15 + 150 + 540 + 550 - 3060;
    EXPECT_EQ(敌人.战力(), 期望);
}

}  // namespace
