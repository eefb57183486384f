#include "inventory/item_use.h"

#include <gtest/gtest.h>

#include "data/item_registry.h"
#include "data/test_content.h"
#include "inventory/grid_model.h"
#include "inventory/inventory_test_support.h"

namespace {

class 物品使用测试 : public ::testing::Test {
  protected:
    // Must run before any test body, because 物品() dereferences the registry lookup without
    // checking it.
    static void SetUpTestSuite() { 载入测试定义(); }
    void SetUp() override {
        网格_.容器格子宽 = 6;
        网格_.容器格子高 = 4;
        网格_.设置容器内物品(&玩家->一号仓库);
        网格_.打开容器();
        玩家->可装配核心功法数 = 1;
        玩家->可装配术法数 = 1;
    }
    static const 物品数据& 物品(const std::string& 名称) {
        return *物品数据管理器::实例().获取物品数据(名称);
    }
    // Returns the last item of the list, so it relies on first fit appending and on the grid
    // having room.
    物品实例& 放(const 物品数据& 定义) {
        auto 剩 = 网格_.放入物品(新物品(定义));
        EXPECT_EQ(剩, nullptr);
        return *玩家->一号仓库.back();
    }
    // Compares addresses and never reads the item, so it can be asked about one that may already
    // be deleted.
    bool 在格中(const 物品实例& 物品) {
        for (const auto& 一件 : 玩家->一号仓库)
            if (一件.get() == &物品) return true;
        return false;
    }

    // Declared before 网格_ and so destroyed after it: the grid points at a list the player owns.
    测试玩家 玩家;
    提示记录 提示;
    网格模型 网格_;
};

TEST_F(物品使用测试, ATabletIsLearnedOnceEquippedAndUsedUp) {
    物品实例& 第一块 = 放(物品("《引气诀》"));
    物品使用::使用(*玩家, 第一块, 网格_);
    EXPECT_TRUE(玩家->一号仓库.empty());
    ASSERT_EQ(玩家->已习得功法.size(), 1u);
    EXPECT_EQ(玩家->已习得功法[0]->功法数据->名称, "引气诀");
    EXPECT_EQ(玩家->已装配功法, 玩家->已习得功法);
    EXPECT_EQ(提示.文本.front(), "习得功法：引气诀");

    物品实例& 第二块 = 放(物品("《引气诀》"));
    提示.文本.clear();
    物品使用::使用(*玩家, 第二块, 网格_);
    EXPECT_TRUE(在格中(第二块));
    EXPECT_EQ(玩家->已习得功法.size(), 1u);
    EXPECT_EQ(提示.文本, std::vector<std::string>{"已习得该功法"});
}

TEST_F(物品使用测试, ARecipeBookTeachesWhatIsNewAndGoesOnceIfAnything) {
    const 物品数据& 残卷 = 物品("丹方残卷");  // 筑基丹丹方, 红烧肉食谱
    const 配方数据* 筑基 = 物品数据管理器::实例().获取配方数据("筑基丹丹方");
    const 配方数据* 红烧肉 = 物品数据管理器::实例().获取配方数据("红烧肉食谱");
    // One of the two recipes is known beforehand, so a single use meets both the old and the new
    // case.
    玩家->已解锁配方 = {筑基};
    物品实例& 书 = 放(残卷);
    物品使用::使用(*玩家, 书, 网格_);
    EXPECT_EQ(提示.文本, (std::vector<std::string>{"已习得该配方", "习得红烧肉食谱"}));
    EXPECT_EQ(玩家->已解锁配方, (std::vector<const 配方数据*>{筑基, 红烧肉}));
    EXPECT_TRUE(玩家->一号仓库.empty());

    物品实例& 再一本 = 放(残卷);
    物品使用::使用(*玩家, 再一本, 网格_);
    EXPECT_TRUE(在格中(再一本)) << "a book that teaches nothing new stays";
}

TEST_F(物品使用测试, FoodChangesOneAttributeAndBecomesTheRunBuff) {
    玩家->气血上限 = 200;
    玩家->当前气血 = 100;
    物品实例& 肉 = 放(物品("红烧肉"));
    物品使用::使用(*玩家, 肉, 网格_);
    EXPECT_EQ(玩家->当前气血, 130);
    // The buff is the registry's definition, not the instance, so it outlasts the eaten item.
    EXPECT_EQ(玩家->食物BUFF, &物品("红烧肉"));
    EXPECT_EQ(提示.文本, std::vector<std::string>{"获得灵食BUFF"});
    EXPECT_TRUE(玩家->一号仓库.empty());
}

TEST_F(物品使用测试, APillGoesThroughThePillRulesAndLosesAUse) {
    玩家->丹毒上限 = 10;
    物品实例& 聚气丹 = 放(物品("聚气丹"));  // 2 uses, 当前修为 +200
    物品使用::使用(*玩家, 聚气丹, 网格_);
    EXPECT_EQ(玩家->当前修为, 200);
    ASSERT_TRUE(在格中(聚气丹));
    EXPECT_EQ(聚气丹.剩余使用次数, 1);
}

TEST_F(物品使用测试, ASaleIsPaidOnlyForAnItemTheGridReallyHolds) {
    测试定义 定义;
    // With a price of 0 the sale still succeeds, removes the item and shows its toast.
    物品实例& 废品 = 放(定义.新定义("废品", 1, 1, 11, 0, 0));
    玩家->灵石 = 5;
    EXPECT_TRUE(物品使用::卖出(*玩家, 废品, 网格_));
    EXPECT_EQ(玩家->灵石, 5);
    EXPECT_EQ(提示.文本, std::vector<std::string>{"卖出物品获得灵石0"});
    EXPECT_TRUE(玩家->一号仓库.empty());

    // Its position 0, 0 is a valid cell of this grid too, but the item belongs to the backpack
    // list.
    auto 别处 = 新物品(物品("古玉璧"), 0, 0);
    玩家->玩家背包.push_back(std::move(别处));
    EXPECT_FALSE(物品使用::卖出(*玩家, *玩家->玩家背包.back(), 网格_));
    EXPECT_EQ(玩家->灵石, 5);
    EXPECT_EQ(玩家->玩家背包.size(), 1u);
}

}  // namespace
