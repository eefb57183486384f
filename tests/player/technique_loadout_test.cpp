/*
 * Checks technique infusion from its timing up to the panel and the save. 灌注节奏 decides when a held
 * press pays and how much, 灌注功法真意 moves insight into a technique and raises its level, and the
 * panel tests exercise both through pressed widgets and stepped frames. The learned and equipped
 * lists point to the same technique instance, so infusing one shows in the other, and the last
 * test requires that sharing to survive a save and reload.
 */
#include "player/technique_loadout_panel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "inventory/grid_model.h"
#include "inventory/item_use.h"
#include "player/home_panels_fixture.h"
#include "player/technique_cell.h"
#include "player/technique_infusion.h"

namespace {

using 功法面板测试 = 洞府面板测试;

// The steps a held infusion takes over three seconds on a clock of 1/128 s frames.
TEST(灌注节奏Test, AmountsGrowAndIntervalsShrinkThenBurstAfterTwoSeconds) {
    灌注节奏 节奏;
    constexpr double 帧 = 1.0 / 128;
    std::vector<std::pair<double, int>> 步{{0.0, 节奏.按下(0.0)}};
    std::vector<float> 间隔{节奏.当前间隔()};
    for (int k = 1; k <= 3 * 128; ++k) {
        const double t = k * 帧;
        // 到期量 reports the amount that is due and 走一步 then advances the rhythm. The interval
        // recorded afterwards is the wait for the next step, so 间隔[i - 1] belongs to the gap
        // before 步[i].
        if (auto 量 = 节奏.到期量(t)) {
            步.emplace_back(t, *量);
            节奏.走一步(t);
            间隔.push_back(节奏.当前间隔());
        }
    }
    // After the repeated 10, each amount is the previous one times 1.5 with the fraction dropped:
    // 15 gives 22, 22 gives 33, 33 gives 49. 109 would give 163 and is held at 150.
    const std::vector<int> 开头{10, 10, 15, 22, 33, 49, 73, 109, 150, 150};
    for (std::size_t i = 0; i < 开头.size(); ++i)
        EXPECT_EQ(步[i].second, 开头[i]) << i;
    // Each step comes on the first frame its interval has passed: 0.2, 0.18, 0.162, …
    for (std::size_t i = 1; i < 步.size(); ++i) {
        const double 间 = 步[i].first - 步[i - 1].first;
        // A step may come up to one frame late but not early; the 1e-6 absorbs rounding in the
        // float intervals.
        EXPECT_GE(间, 间隔[i - 1] - 1e-6) << i;
        EXPECT_LT(间, 间隔[i - 1] + 帧) << i;
    }
    EXPECT_FLOAT_EQ(间隔[1], 0.18f);
    EXPECT_FLOAT_EQ(间隔.back(), 0.02f);
    for (const auto& [t, 量] : 步)
        if (t >= 2.0) {
            EXPECT_EQ(量, 100) << t;
        }
    节奏.松开();
    EXPECT_FALSE(节奏.到期量(10.0));
}

TEST_F(成长测试, InfusionRaisesALevelAtItsDiscountedNeedAndEquippedStatsFollow) {
    auto 剑心 = 功法("剑心诀");  // quality 2: 3000 at level index 0
    玩家.悟性 = 1;
    玩家.真意值 = 5000;
    EXPECT_EQ(功法所需真意(玩家.成长表, *剑心), 3000);
    // 悟性 1 takes 1% off the need: 3000 × 0.99 = 2970.
    EXPECT_FLOAT_EQ(灌注所需真意(玩家, *剑心), 2970.0f);
    剑心->当前真意值 = 2900;
    玩家.已习得功法 = {剑心};
    ASSERT_TRUE(自动装配(玩家, 剑心));
    const int 施法威力 = 玩家.施法威力;
    EXPECT_TRUE(灌注功法真意(玩家, *剑心, 100));  // 3000 ≥ 2970: the 30 past it are lost
    EXPECT_EQ(std::tie(剑心->等级, 剑心->当前真意值, 玩家.真意值), std::make_tuple(1, 0, 4900));
    // The equipped bonus is replaced, not added to: the 10 of level index 0 goes and the 15 of
    // index 1 comes in.
    EXPECT_EQ(玩家.施法威力, 施法威力 - 10 + 15);

    // 悟性 50 halves the need.
    玩家.悟性 = 50;
    EXPECT_EQ(static_cast<int>(灌注所需真意(玩家, *功法("剑心诀"))), 1500);

    // At the top level (2 for 剑心诀) nothing is taken.
    剑心->等级 = 2;
    EXPECT_FALSE(灌注功法真意(玩家, *剑心, 100));
    EXPECT_EQ(玩家.真意值, 4900);
    EXPECT_EQ(功法所需真意(玩家.成长表, *剑心), 4000);
    剑心->等级 = 30;
    EXPECT_EQ(功法所需真意(玩家.成长表, *剑心), std::numeric_limits<int>::max());

    // Not enough insight: what there is goes in; with none, nothing happens.
    auto 引气 = 功法("引气诀");
    玩家.真意值 = 7;
    // False does not mean that nothing changed: 7 of the 10 asked for still went in.
    EXPECT_FALSE(灌注功法真意(玩家, *引气, 10));
    EXPECT_EQ(std::tie(引气->当前真意值, 玩家.真意值), std::make_tuple(7, 0));
    EXPECT_FALSE(灌注功法真意(玩家, *引气, 10));
    EXPECT_EQ(引气->当前真意值, 7);
}

TEST(功法详情Test, ACoreTechniqueListsItsPowerExtrasAndPassives) {
    功法数据 D;
    D.名称 = "测试心法";
    D.类型 = 功法类型::功法;
    D.施法威力 = {5, 8};
    D.护体值 = {10, 20};
    // Level 1 picks the second value of each pair. A 0 there is still listed, without a sign, as
    // 遁速 shows.
    D.附加属性 = {{"福缘", {1, 2}}, {"施法消耗", {0, -5}}, {"遁速", {3, 0}}};
    buff数据 永久;
    永久.buff名称 = "道心";
    永久.永久buff = true;
    buff数据 减益;
    减益.buff名称 = "灼烧";
    减益.buff类型 = 2;
    被动效果 甲, 乙;
    甲.资源名 = "开局道心";
    乙.资源名 = "出手灼烧";
    D.被动效果 = {&甲, &乙};
    // Passives and buff entries pair up by position. The first pair holds the duration and the
    // second the layers, so at level 1 道心 gets 3 layers and 灼烧 gets 1 layer for 4 rounds.
    D.buff数据 = {{&永久, {1, 1}, {1, 3}}, {&减益, {2, 4}, {1, 1}}};
    功法实例 gf(&D);
    gf.等级 = 1;
    EXPECT_EQ(功法详情(gf),
              "「<color=blue>测试心法</color>」功法效果:施法威力+8% 护体+20\n附加效果:"
              "福缘+2施法消耗-5%遁速0"
              "\n开局道心给自己永久添加3个<color=yellow>道心</color>"
              "\n出手灼烧给敌人添加1个<color=red>灼烧</color>持续4回合");
}

TEST_F(功法面板测试, ThePanelEquipsUnequipsAndCountsTheSlots) {
    auto 引气 = 功法("引气诀", 1);
    进入洞府();
    管理器->打开面板("功法面板");
    帧();
    auto& 装配面板 = 面板<功法装配面板逻辑>("功法面板");
    EXPECT_TRUE(装配面板.未习得提示->active_self())
        << "a new player learns where techniques come from";
    管理器->关闭面板();
    // The list changes while the panel is closed; the cells checked below appear after it is
    // opened again.
    玩家.已习得功法 = {引气, 功法("火球术")};
    管理器->打开面板("功法面板");
    帧();
    EXPECT_FALSE(装配面板.未习得提示->active_self());
    ASSERT_EQ(装配面板.功法按钮格子组.size(), 2u);
    EXPECT_EQ(文本("功法面板", "已装配功法"), "运转功法(0/2)");
    EXPECT_EQ(文本("功法面板", "功法名称"), "");

    按下(*装配面板.功法按钮格子组[0]);
    松开(*装配面板.功法按钮格子组[0]);
    EXPECT_EQ(装配面板.当前功法, 引气);
    EXPECT_EQ(文本("功法面板", "功法等阶"), "良品2阶");
    EXPECT_EQ(文本("功法面板", "所需真意值"), "0/2475");
    const int 施法威力 = 玩家.施法威力;
    点击("功法面板", "装配按钮");
    帧();
    EXPECT_EQ(文本("功法面板", "已装配功法"), "运转功法(1/2)");
    EXPECT_EQ(玩家.施法威力, 施法威力 + 8);
    ASSERT_EQ(装配面板.装配功法格子组.size(), 1u);

    auto* 格子 = 装配面板.装配功法格子组[0];
    按下(*格子->卸载按钮);
    松开(*格子->卸载按钮);
    帧();
    EXPECT_TRUE(玩家.已装配功法.empty());
    EXPECT_EQ(玩家.施法威力, 施法威力);
    EXPECT_EQ(文本("功法面板", "已装配功法"), "运转功法(0/2)");
}

TEST_F(功法面板测试, ATapInfusesTheFirstAmountAndAHoldSpendsWhatThereIs) {
    auto 引气 = 功法("引气诀");
    玩家.已习得功法 = {引气};
    玩家.真意值 = 1000;
    进入洞府();
    管理器->打开面板("功法面板");
    帧();
    auto& 装配面板 = 面板<功法装配面板逻辑>("功法面板");
    auto& 灌注 = 部件("功法面板", "灌注按钮");

    按下(灌注);  // nothing selected: the press does nothing
    松开(灌注);
    EXPECT_EQ(玩家.真意值, 1000);

    装配面板.当前功法 = 引气;
    按下(灌注);
    // Five frames end before the first 0.2 s interval, so the press alone pays. The 30 frames
    // after the release show that no further step follows.
    帧(5);
    松开(灌注);
    帧(30);
    EXPECT_EQ(std::tie(引气->当前真意值, 玩家.真意值), std::make_tuple(10, 990));

    // 25 left: 10 at the press, 10 at 0.2 s, the last 5 at 0.38 s.
    玩家.真意值 = 25;
    引气->当前真意值 = 0;
    按下(灌注);
    EXPECT_EQ(玩家.真意值, 15);
    帧(11);  // 0.1875 s after the press
    EXPECT_EQ(玩家.真意值, 15);
    帧(2);
    EXPECT_EQ(玩家.真意值, 5);
    帧(10);  // 0.359 s
    EXPECT_EQ(玩家.真意值, 5);
    // The third step is due for 15, but the remaining 5 are spent instead of being refused.
    帧(2);
    EXPECT_EQ(std::tie(引气->当前真意值, 玩家.真意值), std::make_tuple(25, 0));
    松开(灌注);
}

// Learn, equip, infuse and break through; after a save and a load the equipped technique
// is the infused learned one.
TEST_F(功法面板测试, AnInfusedEquippedTechniqueComesBackAsTheLearnedOneAfterAReload) {
    // Learned from its jade tablet in the backpack, which equips it at once.
    网格模型 背包;
    背包.容器格子宽 = 背包.容器格子高 = 5;
    背包.设置容器内物品(&玩家.玩家背包);
    物品实例& 玉简 = 放入(玩家.玩家背包, "《引气诀》");
    玉简.起始行 = 玉简.起始列 = 0;
    背包.初始化();
    物品使用::使用(玩家, 玉简, 背包);
    EXPECT_TRUE(玩家.玩家背包.empty());
    ASSERT_EQ(玩家.已习得功法.size(), 1u);
    ASSERT_EQ(玩家.已装配功法, 玩家.已习得功法);
    auto 引气 = 玩家.已习得功法[0];
    玩家.真意值 = 5000;
    玩家.悟性 = 1;
    // Only a level-up ends this loop, so the 5000 insight must cover the whole need. Any overshoot
    // is lost, so progress restarts at 0 and the next call leaves exactly the 100 expected after
    // loading.
    while (引气->等级 == 0)
        灌注功法真意(玩家, *引气, 150);
    灌注功法真意(玩家, *引气, 100);
    玩家.当前修为 = 1000;
    ASSERT_EQ(尝试突破(玩家).结局, 突破结局::成功);
    ASSERT_TRUE(存档系统::保存游戏());
    const int 施法威力 = 玩家.施法威力;

    // With both lists emptied, the techniques found after loading must come from the save.
    玩家.已习得功法.clear();
    玩家.已装配功法.clear();
    存档系统::加载存档();
    ASSERT_EQ(玩家.已装配功法.size(), 1u);
    ASSERT_EQ(玩家.已习得功法.size(), 1u);
    // This compares pointers, not contents: two separate copies with equal values would fail here,
    // and infusing the equipped one would no longer reach the learned one.
    EXPECT_EQ(玩家.已装配功法[0], 玩家.已习得功法[0]);
    EXPECT_EQ(std::tie(玩家.已装配功法[0]->等级, 玩家.已装配功法[0]->当前真意值, 玩家.等级,
                       玩家.施法威力),
              std::make_tuple(1, 100, 2, 施法威力));
    灌注功法真意(玩家, *玩家.已装配功法[0], 10);
    EXPECT_EQ(玩家.已习得功法[0]->当前真意值, 110);
}

}  // namespace
