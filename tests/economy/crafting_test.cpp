/*
 * Tests crafting rules directly on a player, without any panel: what a craft consumes and grants,
 * when it is refused, and how recipes are listed, sorted and marked. Each test builds a small
 * recipe with 丹方, stocks the warehouse with 备料 and compares the counts before and after. The
 * notices collected in 提示 tell which refusal was hit.
 */
#include "economy/crafting.h"

#include <gtest/gtest.h>

#include "economy/economy_fixture.h"

namespace {

class 制造测试 : public 经济测试 {
  protected:
    // A 炼丹 recipe: 2 灵草 and 1 铁精 make 成品数量 pieces of a product of that value.
    const 配方数据& 丹方(int 价值, int 成品数量, int 境界 = 1) {
        // Each call refills the same 配方_, so a reference from an earlier call shows the newest
        // recipe.
        const 物品数据& 成品 = 临时定义.新定义("试丹", 1, 1, 2, 1, 价值, 境界);
        配方_.配方名称 = "试丹丹方";
        配方_.配方类型 = 0;
        配方_.成品 = &成品;
        配方_.成品数量 = 成品数量;
        // Materials and amounts are matched by index: two 灵草, one 铁精.
        配方_.所需材料 = {&物品("灵草"), &物品("铁精")};
        配方_.配方所需物品数量 = {2, 1};
        return 配方_;
    }
    // Exactly one batch, so a successful craft leaves none of it.
    void 备料() {
        玩家->一号仓库.push_back(新物品(物品("灵草"), 19, 0));
        玩家->一号仓库.push_back(新物品(物品("灵草"), 19, 1));
        玩家->一号仓库.push_back(新物品(物品("铁精"), 17, 5));
    }
    int 材料件数() { return 件数(物品("灵草")) + 件数(物品("铁精")); }
    配方数据 配方_;
};

TEST_F(制造测试, CraftingTakesTheMaterialsAndGrantsValueTimesCountAsExperience) {
    const 配方数据& 配方 = 丹方(50, 2);
    玩家->炼丹等级 = 1;
    备料();
    ASSERT_TRUE(制造::炼制(*玩家, 0, 配方));
    EXPECT_EQ(材料件数(), 0);
    EXPECT_EQ(件数(*配方.成品), 2);
    // Value 50 times 2 pieces.
    EXPECT_EQ(玩家->炼丹经验, 100);
    EXPECT_NE(std::find(提示.文本.begin(), 提示.文本.end(), "炼丹经验+100"), 提示.文本.end());
}

// Nothing is paid without the goods: a refused craft keeps every material and all experience.
TEST_F(制造测试, ARefusedCraftTakesNothing) {
    struct 情形 {
        const char* 名称;
        int 等级;
        int 成品境界;
        bool 备齐;
        bool 仓库满;
        const char* 提示;
    };
    // Each case breaks one condition and meets the others, so the notice names the check that
    // refused.
    for (const 情形& 例 : {
             情形{"level 0", 0, 1, true, false, "炼丹等级不足"},
             情形{"level below the product's realm", 1, 2, true, false, "炼丹等级不足"},
             情形{"materials short", 1, 1, false, false, "材料不足"},
             情形{"products would not fit", 1, 1, true, true, "仓库已满，无法炼制"},
         }) {
        SCOPED_TRACE(例.名称);
        重置();
        const 配方数据& 配方 = 丹方(50, 2, 例.成品境界);
        玩家->炼丹等级 = 例.等级;
        // 重置 does not touch the experience.
        玩家->炼丹经验 = 0;
        if (例.仓库满) 仓库全满();
        if (例.备齐) {
            // In the last row, over the filler: the grid test sees only occupancy.
            备料();
        } else {
            // One 灵草 short. The second lies in the backpack, so counting that would let the craft
            // through.
            玩家->一号仓库.push_back(新物品(物品("灵草"), 19, 0));
            玩家->玩家背包.push_back(新物品(物品("灵草"), 0, 0));  // the backpack never counts
            玩家->一号仓库.push_back(新物品(物品("铁精"), 17, 5));
        }
        const int 原料 = 材料件数();
        EXPECT_FALSE(制造::炼制(*玩家, 0, 配方));
        EXPECT_EQ(提示.文本, std::vector<std::string>{例.提示});
        EXPECT_EQ(材料件数(), 原料);
        EXPECT_EQ(件数(*配方.成品), 0);
        EXPECT_EQ(玩家->炼丹经验, 0);
        玩家->玩家背包.clear();
    }
}

TEST_F(制造测试, TheFormulaAndTheSkillLines) {
    EXPECT_EQ(制造::配方公式(丹方(50, 1)), "灵草*2+铁精*1=试丹*1");
    玩家->炼器等级 = 4;
    const auto 满级 = 制造::技艺行(*玩家, 1);
    ASSERT_TRUE(满级);
    EXPECT_EQ(满级->等级, "炼器4阶");
    EXPECT_EQ(满级->升级所需, "炼器等级已满级");
    EXPECT_EQ(满级->进度, 1.0f);
    玩家->阵法等级 = 1;
    // 1250 of 5000 is a quarter of the way.
    玩家->阵法经验 = 1250;
    const auto 半程 = 制造::技艺行(*玩家, 4);
    ASSERT_TRUE(半程);
    EXPECT_EQ(半程->等级, "阵法1阶");
    EXPECT_EQ(半程->升级所需, "1250/5000");
    EXPECT_FLOAT_EQ(半程->进度, 0.25f);
    // Disciplines run from 0 to 4.
    EXPECT_EQ(制造::技艺行(*玩家, 5), std::nullopt);
}

TEST_F(制造测试, MarkingForAutomaticBuyingAddsARecipeOnce) {
    const 配方数据& 配方 = 丹方(50, 1);
    制造::设置自动购买(*玩家, 配方, true);
    制造::设置自动购买(*玩家, 配方, true);
    EXPECT_EQ(玩家->自动购买配方, std::vector<const 配方数据*>{&配方});
    制造::设置自动购买(*玩家, 配方, false);
    EXPECT_TRUE(玩家->自动购买配方.empty());
}

TEST_F(制造测试, KnownRecipesAreListedByDisciplineAndSortedByProduct) {
    const 配方数据& 筑基 = 配方("筑基丹丹方");    // product quality 3
    const 配方数据& 红烧肉 = 配方("红烧肉食谱");  // product quality 1
    const 配方数据& 试丹 = 丹方(50, 1);           // quality 1
    玩家->已解锁配方 = {&筑基, &红烧肉, &试丹};
    // Filtering keeps the order in which the recipes were unlocked.
    EXPECT_EQ(制造::本类配方(*玩家, 0), (std::vector<const 配方数据*>{&筑基, &试丹}));
    制造::整理已解锁配方(*玩家);
    // Lower quality comes first, and the two of quality 1 keep their order.
    EXPECT_EQ(玩家->已解锁配方, (std::vector<const 配方数据*>{&红烧肉, &试丹, &筑基}));
}

}  // namespace
