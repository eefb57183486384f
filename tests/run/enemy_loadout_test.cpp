// A map enemy made from its template: attributes within a tenth of the template's, a
// loadout drawn from its lists at the levels it allows, treasures only when they fit.
#include <gtest/gtest.h>

#include "combat/combatant.h"
#include "data/item_registry.h"
#include "data/test_content.h"
#include "engine/log.h"
#include "engine/random.h"
#include "run/map_node.h"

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
        战斗人物属性 敌人;
        节点类::载入敌人数据(模板, 敌人);
        EXPECT_EQ(敌人.人物名称, "灵狐王");
        EXPECT_EQ(敌人.人物等级, 9);
        EXPECT_GE(敌人.灵根, 20);
        EXPECT_LE(敌人.灵根, 29);
        EXPECT_EQ(敌人.当前气血, 敌人.气血上限);
        EXPECT_GE(敌人.气血上限, 288);
        EXPECT_LE(敌人.气血上限, 352);
        EXPECT_TRUE(敌人.能否施法 && 敌人.能否闪避);
        EXPECT_EQ(敌人.当前进度, 0);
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
        ASSERT_EQ(敌人.已装配法宝.size(), 1u);
        EXPECT_EQ(敌人.已装配法宝[0]->数据->物品名, "青锋剑");
        EXPECT_EQ(敌人.已装配法宝[0]->品阶, 2);
        EXPECT_EQ(敌人.已装配法宝[0]->境界, 1);
        const int 功法威力 = 功法.功法数据->施法威力[static_cast<std::size_t>(功法.等级)];
        const int 法宝威力 = 5;  // 青锋剑's bonus at tier 1
        EXPECT_GE(敌人.施法威力, 117 + 功法威力 + 法宝威力);
        EXPECT_LE(敌人.施法威力, 143 + 功法威力 + 法宝威力);
    }
}

TEST(敌人装配Test, ALevelIsTheBaseOrOneBelowAndNeverBelowTheFirst) {
    engine::Rng 随机(9);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(节点类::随机功法等级(0, 随机), 0);
        const int 级 = 节点类::随机功法等级(3, 随机);
        EXPECT_TRUE(级 == 2 || 级 == 3) << 级;
    }
}

TEST(敌人装配Test, TreasuresThatNeverFitAreGivenUpWithAWarning) {
    载入测试定义();
    敌人模板 模板 = 天骄灵狐();
    模板.法宝格子 = 0;  // 青锋剑 takes a slot
    engine::log::Capture 日志;
    战斗人物属性 敌人;
    节点类::载入敌人数据(模板, 敌人);
    EXPECT_TRUE(敌人.已装配法宝.empty());
    EXPECT_TRUE(日志.contains("为敌人灵狐王寻找符合条件的法宝组合失败，已超过最大尝试次数"));
}

}  // namespace
