// Loading both sides, the opening of a battle and the treasures that cast on their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/treasure_slot.h"
#include "combat/treasure_slot_table.h"
#include "combat_test_support.h"
#include "data/item_registry.h"
#include "data/toast_sink.h"
#include "player/player_state.h"
#include "run/map_enemy.h"

namespace {

// Builds a fresh instance from the registry definition of that name. The caller owns it, while
// 已装配法宝 holds raw pointers, so the owner must outlive the side's use of it.
std::unique_ptr<物品实例> 新物品(const std::string& 名称) {
    return std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据(名称));
}

class BattleSetupTest : public 战斗测试 {};

TEST_F(BattleSetupTest, ThePlayersSideSharesTechniquesAndLeavesBrokenTreasuresHome) {
    玩家数据 玩家;
    玩家.姓名 = "陆青崖";
    玩家.等级 = 7, 玩家.境界 = 2, 玩家.灵根 = 33;
    玩家.气血上限 = 500, 玩家.当前气血 = 420, 玩家.护体值 = 12;
    玩家.法力上限 = 300, 玩家.当前法力 = 250, 玩家.神识上限 = 9, 玩家.当前神识 = 8;
    玩家.体魄 = 4, 玩家.遁速 = 60, 玩家.悟性 = 3, 玩家.施法消耗 = 90, 玩家.异常抵抗 = 11;
    玩家.异常命中 = 13, 玩家.施法威力 = 140, 玩家.施法速度 = 77, 玩家.丹毒上限 = 20;
    玩家.已装配功法.push_back(std::make_shared<功法实例>(&测试功法("护身诀")));
    玩家.已装配术法.push_back(std::make_shared<功法实例>(&测试功法("火球")));
    玩家.玩家法宝袋.push_back(新物品("青锋剑"));
    玩家.玩家法宝袋.push_back(新物品("护心镜"));
    玩家.玩家法宝袋[1]->剩余使用次数 = 0;

    std::vector<std::string> 提示;
    const auto 旧 = 提示::设置接收者([&](const std::string& t) { 提示.push_back(t); });
    甲.当前进度 = 50;
    甲.能否施法 = false;
    甲.载入玩家数据(玩家);
    提示::设置接收者(旧);

    EXPECT_EQ(提示, std::vector<std::string>{"护心镜的耐久为0无法出战"});
    ASSERT_EQ(甲.已装配法宝.size(), 1u);
    EXPECT_EQ(甲.已装配法宝[0], 玩家.玩家法宝袋[0].get());
    EXPECT_EQ(玩家.玩家法宝袋[0]->剩余使用次数, 4);
    EXPECT_EQ(甲.已装配功法[0], 玩家.已装配功法[0]);  // the very instance
    EXPECT_EQ(甲.已装配术法[0], 玩家.已装配术法[0]);
    EXPECT_EQ(甲.人物名称, "陆青崖");
    EXPECT_EQ(std::tuple(甲.人物等级, 甲.境界, 甲.灵根, 甲.当前气血, 甲.气血上限, 甲.护体值),
              std::tuple(7, 2, 33, 420, 500, 12));
    EXPECT_EQ(std::tuple(甲.当前法力, 甲.法力上限, 甲.当前神识, 甲.神识上限, 甲.丹毒上限),
              std::tuple(250, 300, 8, 9, 20));
    EXPECT_EQ(std::tuple(甲.体魄, 甲.遁速, 甲.悟性, 甲.施法消耗, 甲.异常抵抗, 甲.异常命中,
                         甲.施法威力, 甲.施法速度),
              std::tuple(4, 60, 3, 90, 11, 13, 140, 77));
    EXPECT_EQ(甲.当前进度, 0.0f);
    EXPECT_TRUE(甲.能否施法);
}

TEST_F(BattleSetupTest, TheEnemysSideCopiesTheMapEnemyButNotItsSpiritRoot) {
    地图敌人 节点敌人;
    节点敌人.人物名称 = "灵狐";
    节点敌人.灵根 = 40;
    节点敌人.当前气血 = 节点敌人.气血上限 = 333;
    节点敌人.遁速 = 88;
    节点敌人.已装配术法.push_back(std::make_shared<功法实例>(&测试功法("火球")));
    节点敌人.法宝.push_back(新物品("青锋剑"));
    乙.灵根 = 7;
    乙.载入敌人数据(节点敌人);
    EXPECT_EQ(乙.人物名称, "灵狐");
    EXPECT_EQ(乙.灵根, 7);
    EXPECT_EQ(std::tuple(乙.当前气血, 乙.气血上限, 乙.遁速), std::tuple(333, 333, 88));
    EXPECT_EQ(乙.已装配术法[0], 节点敌人.已装配术法[0]);
    EXPECT_EQ(乙.已装配法宝[0], 节点敌人.法宝[0].get());
    EXPECT_EQ(节点敌人.法宝[0]->剩余使用次数, 5);  // a map enemy's treasures never wear
}

TEST_F(BattleSetupTest, OpeningAddsPassivesSlotsAndResetsCooldowns) {
    auto 火球 = std::make_shared<功法实例>(&测试功法("火球"));
    火球->剩余冷却回合 = 3;
    甲.已装配术法.push_back(火球);
    甲.已装配功法.push_back(std::make_shared<功法实例>(&测试功法("护身诀")));
    auto 剑 = 新物品("青锋剑");
    auto 镜 = 新物品("护心镜");  // 1×1: no slot
    甲.已装配法宝 = {剑.get(), 镜.get()};

    甲.战斗开场();
    // The count is of passive entries, not techniques: 护身诀 alone supplies four.
    EXPECT_EQ(甲.被动效果列表.size(), 4u);
    ASSERT_EQ(甲.法宝格子组.size(), 1u);
    EXPECT_EQ(甲.法宝格子组[0]->物品, 剑.get());
    EXPECT_EQ(火球->剩余冷却回合, 0);

    甲.初始化();
    EXPECT_TRUE(甲.被动效果列表.empty());
    EXPECT_TRUE(甲.法宝格子组.empty());
    EXPECT_TRUE(甲.已装配术法.empty());
    EXPECT_TRUE(甲.已装配法宝.empty());
}

TEST_F(BattleSetupTest, TreasureSlotsCastOnTheirOwnTimer) {
    // The arguments are realm, then quality, as the sword below shows with 3 and 2 giving 460.
    EXPECT_EQ(法宝格子数值表::实例().数值(3, 2), 460);
    EXPECT_EQ(法宝格子数值表::实例().数值(1, 0), 80);
    EXPECT_EQ(法宝格子数值表::实例().数值(4, 5), 1250);
    EXPECT_FALSE(法宝格子数值表::实例().数值(5, 1));

    auto 剑 = 新物品("青锋剑");  // realm 3, quality 2: speed and power 460
    甲.已装配法宝 = {剑.get()};
    甲.生成法宝格子();
    战斗法宝格子& 格子 = *甲.法宝格子组[0];
    EXPECT_EQ(格子.法宝威力, 460);
    EXPECT_EQ(格子.施法速度, 460.0f);
    EXPECT_EQ(格子.功法->等级, 3);

    // Raised from the 100 of SetUp so that a slot of speed 460 needs more than two seconds to
    // fill.
    管理器.出手进度条 = 1000;
    格子.推进(1.0f);  // time stands still
    EXPECT_EQ(格子.当前进度, 0.0f);
    管理器.时间能否流逝 = true;
    // 2.0 × 460 = 920 is still under 1000, so nothing is cast yet.
    格子.推进(2.0f);
    EXPECT_TRUE(管理器.日志文本.empty());
    格子.推进(0.5f);  // 1150 ≥ 1000: casts at level 3, sure hit spell or not
    // Progress restarts at zero; the 150 beyond the threshold is not carried into the next cast.
    EXPECT_EQ(格子.当前进度, 0.0f);
    EXPECT_EQ(1000 - 乙.当前气血, 460);
    EXPECT_EQ(甲.当前法力, 100);  // no mana paid
    EXPECT_EQ(
        管理器.日志文本,
        std::vector<std::string>{
            "[0.0]<color=#87CEFA>甲</color>的<color=green>青锋剑</color>释放「<color=blue>飞剑诀"
            "</color>」对<color=#87CEFA>乙</color>造成<color=red>460</color>伤害"});
}

TEST_F(BattleSetupTest, ATreasureAttackCanBeDodged) {
    auto 剑 = 新物品("青锋剑");
    甲.已装配法宝 = {剑.get()};
    甲.生成法宝格子();
    甲.遁速 = 0;  // the opponent dodges everything; the spell's sure hit does not apply
    // Called directly instead of through 推进, so neither progress nor a running clock is needed.
    // Speeds of 0 against 10 give a dodge rate of 1 - 0/10 = 1.
    甲.法宝施法(*甲.法宝格子组[0], *甲.法宝格子组[0]->法宝);
    EXPECT_EQ(管理器.日志文本,
              std::vector<std::string>{
                  "[0.0]<color=#87CEFA>甲</color>的<color=green>青锋剑</color>"
                  "释放「<color=blue>飞剑诀</color>」被<color=#87CEFA>乙</color>闪避"});
    EXPECT_EQ(乙.当前气血, 1000);
}

TEST_F(BattleSetupTest, LogLinesCarryTheBattleTime) {
    管理器.战斗开始时间 = 12.34f;
    管理器.生成日志文本("开战");
    // As a float 0.05 lies slightly above one twentieth, so one decimal gives 0.1, not 0.0.
    管理器.战斗开始时间 = 0.05f;
    管理器.生成日志文本("再战");
    EXPECT_EQ(管理器.日志文本, (std::vector<std::string>{"[12.3]开战", "[0.1]再战"}));
}

TEST_F(BattleSetupTest, TheThresholdFollowsTheFasterCaster) {
    甲.施法速度 = 100, 乙.施法速度 = 50;
    // The result is twice the larger speed: 2 × 100 = 200, with the slower 50 playing no part.
    管理器.计算出手进度条();
    EXPECT_EQ(管理器.出手进度条, 200);
    // With no speed on either side the threshold stops at 1 instead of falling to 0.
    甲.施法速度 = 乙.施法速度 = 0;
    管理器.计算出手进度条();
    EXPECT_EQ(管理器.出手进度条, 1);
}

// Uses plain TEST because the fixture's SetUp would already have made its own controller live, and
// the first check needs none.
TEST(BattleManagerTest, TheControllerInTheSceneIsTheLiveOneAndASecondRemovesItself) {
    战斗管理器 样本;  // what a layout check makes: never the live controller
    EXPECT_EQ(战斗管理器::实例(), nullptr);
    战斗管理器 第一;
    第一.make_live_root();
    样本.make_live_root();
    EXPECT_EQ(战斗管理器::实例(), &第一);
    EXPECT_TRUE(样本.destroy_pending());
    ASSERT_NE(第一.玩家属性, nullptr);  // its own two sides, each the other's opponent
    EXPECT_EQ(第一.玩家属性->敌方, 第一.敌人属性);
}

}  // namespace
