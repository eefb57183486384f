// Pills in battle: which pills the item bar offers, and taking one through the bar.
#include "combat/battle_pills.h"

#include <gtest/gtest.h>

#include "combat/battle_item_bar.h"
#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "data/item_registry.h"
#include "data/test_content.h"
#include "inventory/inventory_test_support.h"

namespace {

class 战斗丹药测试 : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { 载入测试定义(); }
    static const 物品数据& 物品(const std::string& 名称) {
        return *物品数据管理器::实例().获取物品数据(名称);
    }

    测试玩家 玩家;
    提示记录 提示;
};

TEST_F(战斗丹药测试, InBattleOnlyRestoringPillsAreTaken) {
    EXPECT_TRUE(战斗丹药::可服用(物品("回春丹")));
    for (const char* 名称 : {"聚气丹", "洗髓丹", "筑基丹", "青锋剑", "红烧肉"})
        EXPECT_FALSE(战斗丹药::可服用(物品(名称))) << 名称;

    战斗人物属性 自己;
    自己.气血上限 = 500;
    自己.当前气血 = 100;
    玩家->玩家背包.push_back(新物品(物品("回春丹"), 0, 0));  // 1 use, 丹毒 1
    物品实例& 丹 = *玩家->玩家背包.back();
    玩家->丹毒上限 = 0;
    EXPECT_FALSE(战斗丹药::服用(*玩家, 自己, 丹));
    EXPECT_EQ(提示.文本, std::vector<std::string>{"丹毒过大无法服用此丹药"});
    EXPECT_EQ(自己.当前气血, 100);

    玩家->丹毒上限 = 1;
    EXPECT_TRUE(战斗丹药::服用(*玩家, 自己, 丹));
    EXPECT_EQ(自己.当前气血, 199);
    EXPECT_TRUE(玩家->玩家背包.empty()) << "the last use takes the pill out of the bar";

    玩家->玩家背包.push_back(新物品(物品("聚气丹"), 0, 0));
    EXPECT_FALSE(战斗丹药::服用(*玩家, 自己, *玩家->玩家背包.back()));
    EXPECT_EQ(玩家->玩家背包.front()->剩余使用次数, 2) << "no use spent for nothing";
}

TEST_F(战斗丹药测试, TheBattleItemBarTakesPillsThroughTheBattleRule) {
    战斗管理器 管理器;
    战斗人物属性 自己;
    自己.气血上限 = 500;
    自己.当前气血 = 100;
    管理器.玩家属性 = &自己;
    管理器.make_live_root();
    玩家->玩家背包.push_back(新物品(物品("聚气丹"), 0, 0));
    战斗中物品栏逻辑::使用(*玩家->玩家背包.back());
    EXPECT_EQ(玩家->玩家背包.back()->剩余使用次数, 2) << "not a restoring pill";
    玩家->丹毒上限 = 0;
    玩家->玩家背包.push_back(新物品(物品("回春丹"), 0, 1));
    战斗中物品栏逻辑::使用(*玩家->玩家背包.back());
    EXPECT_EQ(自己.当前气血, 100);
    EXPECT_EQ(提示.文本, std::vector<std::string>{"丹毒过大无法服用此丹药"});
}

}  // namespace
