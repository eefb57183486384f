#include "inventory/drop_rules.h"

#include <gtest/gtest.h>

#include "inventory/inventory_test_support.h"

namespace {

// A grid with a list of its own.
struct 测试网格 {
    测试网格(int 宽, int 高) {
        网格.容器格子宽 = 宽;
        网格.容器格子高 = 高;
        网格.设置容器内物品(&列表);
        网格.打开容器();
    }
    物品实例& 放(const 物品数据& 定义, int 行, int 列) {
        return 网格.放置物品(行, 列, 新物品(定义));
    }
    物品列表 列表;
    网格模型 网格;
};

class 放下规则测试 : public ::testing::Test {
  protected:
    放下操作 拖(测试网格& 源, 物品实例& 物品, 测试网格& 目标, 格子位置 格, bool 旋转 = false) {
        return {源.网格, 源.列表, 目标.网格, 格, 物品, 旋转, false};
    }
    测试定义 定义;
    const 物品数据& 小 = 定义.新定义("灵草", 1, 1);
    const 物品数据& 竖二 = 定义.新定义("青锋剑", 1, 2, 3, 2);
    const 物品数据& 横二 = 定义.新定义("符纸", 2, 1);
    const 物品数据& 横三 = 定义.新定义("横笛", 3, 1);
    const 物品数据& 方块 = 定义.新定义("古玉璧", 2, 2, 11, 4);
    const 物品数据& 板 = 定义.新定义("古碑", 2, 3, 11, 3);
};

TEST_F(放下规则测试, 覆盖的物品按原样放回拖出的位置) {
    测试网格 源(3, 2), 目标(2, 2);
    物品实例& 玉 = 源.放(方块, 0, 0);
    源.放(竖二, 0, 2);  // the source is otherwise full
    物品实例& 草 = 目标.放(小, 0, 0);
    物品实例& 剑 = 目标.放(竖二, 0, 1);
    const auto 操作 = 拖(源, 玉, 目标, {0, 0});
    EXPECT_EQ(放下规则::覆盖物品(操作),
              (std::vector<std::pair<物品实例*, 格子位置>>{{&草, {0, 0}}, {&剑, {0, 1}}}));
    ASSERT_TRUE(放下规则::放下(操作));
    ASSERT_EQ(目标.列表.size(), 1u);
    EXPECT_EQ(目标.列表[0].get(), &玉);
    EXPECT_EQ(源.列表.size(), 3u);
    EXPECT_EQ(std::tie(草.起始行, 草.起始列), std::tuple(0, 0));
    EXPECT_EQ(std::tie(剑.起始行, 剑.起始列, 剑.是否旋转), std::tuple(0, 1, false));
    EXPECT_TRUE(网格一致(源.网格));
    EXPECT_TRUE(网格一致(目标.网格));
}

TEST_F(放下规则测试, 伸出范围的物品使放下无效) {
    测试网格 源(2, 2), 目标(3, 3);
    物品实例& 玉 = 源.放(方块, 0, 0);
    目标.放(竖二, 1, 1);  // rows 1-2: sticks out below a square at row 0
    const auto 操作 = 拖(源, 玉, 目标, {0, 0});
    EXPECT_FALSE(放下规则::可以放下(操作));
    EXPECT_FALSE(放下规则::放下(操作));
    EXPECT_EQ(源.列表.size(), 1u);
    EXPECT_EQ(目标.列表.size(), 1u);
    EXPECT_TRUE(放下规则::放下(拖(源, 玉, 目标, {1, 1})));  // covers it wholly: swapped
    EXPECT_EQ(源.列表[0]->数据, &竖二);
    EXPECT_TRUE(网格一致(源.网格));
}

TEST_F(放下规则测试, 放不回源网格的交换被拒绝且什么都不动) {
    // The 2 × 3 slab leaves a 2-wide, 3-high hole. Turned, it covers a 3-wide row, a herb and
    // a 2-wide talisman; the talisman would find no 2-wide place left in the hole.
    测试网格 源(2, 3), 目标(3, 2);
    物品实例& 碑 = 源.放(板, 0, 0);
    目标.放(横三, 0, 0);
    目标.放(小, 1, 0);
    目标.放(横二, 1, 1);
    const auto 操作 = 拖(源, 碑, 目标, {0, 0}, true);
    EXPECT_TRUE(目标.网格.检查是否可拖拽放置(0, 0, 碑, true));
    EXPECT_FALSE(放下规则::可以放下(操作));
    EXPECT_FALSE(放下规则::放下(操作));
    EXPECT_EQ(源.列表.size(), 1u);
    EXPECT_EQ(目标.列表.size(), 3u);
    EXPECT_FALSE(碑.是否旋转);
    EXPECT_TRUE(网格一致(源.网格));
    EXPECT_TRUE(网格一致(目标.网格));

    // Without the talisman the same turned drop goes through.
    目标.网格.删除物品(*目标.列表[2]);
    ASSERT_TRUE(放下规则::放下(操作));
    EXPECT_TRUE(碑.是否旋转);
    EXPECT_EQ(源.列表.size(), 2u);
    EXPECT_TRUE(网格一致(源.网格));
}

TEST_F(放下规则测试, 同一网格内挪动与原地放下) {
    测试网格 包(3, 3);
    物品实例& 剑 = 包.放(竖二, 0, 0);
    物品实例& 草 = 包.放(小, 0, 1);
    ASSERT_TRUE(放下规则::放下(拖(包, 剑, 包, {0, 1})));  // onto the herb: they swap
    EXPECT_EQ(std::tie(剑.起始行, 剑.起始列), std::tuple(0, 1));
    EXPECT_EQ(std::tie(草.起始行, 草.起始列), std::tuple(0, 0));
    EXPECT_TRUE(网格一致(包.网格));
    ASSERT_TRUE(放下规则::放下(拖(包, 剑, 包, {0, 1})));  // onto itself
    EXPECT_EQ(包.列表.size(), 2u);
    EXPECT_TRUE(网格一致(包.网格));
}

TEST_F(放下规则测试, 换页后从背包放下也刷新背包) {
    测试网格 背包(3, 3);
    物品列表 一号, 二号;
    测试网格 主(4, 4);
    主.网格.设置容器内物品(&一号);
    主.网格.打开容器();
    物品实例& 玉 = 背包.放(方块, 1, 1);
    // The page is switched during the drag; the drop lands on page two over a herb.
    主.网格.设置容器内物品(&二号);
    主.网格.打开容器();
    物品实例& 草 = 主.放(小, 3, 3);
    放下操作 操作{背包.网格, 背包.列表, 主.网格, {2, 2}, 玉, false, true};
    ASSERT_TRUE(放下规则::放下(操作));
    EXPECT_EQ(二号.size(), 1u);
    EXPECT_EQ(二号[0].get(), &玉);
    ASSERT_EQ(背包.列表.size(), 1u);
    EXPECT_EQ(背包.列表[0].get(), &草);
    EXPECT_EQ(std::tie(草.起始行, 草.起始列), std::tuple(2, 2));  // same offset in the old square
    EXPECT_TRUE(网格一致(背包.网格));
    EXPECT_TRUE(网格一致(主.网格));
}

TEST_F(放下规则测试, 换页放下移到新页并在下次显示时给旋转后覆盖的物品找位置) {
    物品列表 一号, 二号;
    测试网格 主(3, 3);
    主.网格.设置容器内物品(&一号);
    主.网格.打开容器();
    物品实例& 剑 = 主.放(竖二, 0, 0);
    主.网格.设置容器内物品(&二号);
    主.网格.打开容器();
    物品实例& 符 = 主.放(横二, 1, 1);
    放下操作 操作{主.网格, 一号, 主.网格, {1, 1}, 剑, true, true};
    ASSERT_TRUE(放下规则::放下(操作));
    ASSERT_EQ(二号.size(), 1u);
    EXPECT_TRUE(剑.是否旋转);
    ASSERT_EQ(一号.size(), 1u);
    EXPECT_EQ(符.起始列, -1);
    EXPECT_TRUE(网格一致(主.网格));
    主.网格.设置容器内物品(&一号);
    主.网格.打开容器();
    EXPECT_EQ(std::tie(符.起始行, 符.起始列), std::tuple(0, 0));
    EXPECT_TRUE(网格一致(主.网格));
}

}  // namespace
