// The battle flow on the real controller: turns from speeds, the player's choices, the
// enemy's turn, the end of a battle and what each ending hands over.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/battle_settings.h"
#include "combat/treasure_slot.h"
#include "combat_test_support.h"
#include "data/item_registry.h"
#include "data/toast_sink.h"
#include "duel_support.h"
#include "engine/random.h"
#include "run/map_enemy.h"
#include "shell/event_bus.h"

namespace {

// Records what the run is asked to do at a battle's end.
struct 记录去向 : 战斗去向 {
    记录去向() { 设置当前(this); }
    std::vector<std::string> 调用;
    地图敌人* 被击败者 = nullptr;
    void 敌人被击败(地图敌人& 敌人) override {
        被击败者 = &敌人;
        调用.push_back("敌人被击败");
    }
    void 战斗落败() override { 调用.push_back("战斗落败"); }
    void 播放地图音乐() override { 调用.push_back("播放地图音乐"); }
};

class BattleFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        载入战斗测试定义();
        engine::random::seed(11);
        ASSERT_TRUE(玩家.登记为实例());
        管理器.make_live_root();
        旧接收者 = 提示::设置接收者([this](const std::string& t) { 提示.push_back(t); });
        玩家.姓名 = "陆青崖";
        玩家.气血上限 = 玩家.当前气血 = 500;
        玩家.法力上限 = 玩家.当前法力 = 100;
        玩家.施法速度 = 100, 玩家.施法威力 = 100, 玩家.施法消耗 = 100, 玩家.遁速 = 30;
        敌人.人物名称 = "木人";
        敌人.境界 = 2, 敌人.人物等级 = 3;
        敌人.气血上限 = 敌人.当前气血 = 150;
        敌人.法力上限 = 敌人.当前法力 = 100;
        敌人.施法速度 = 50, 敌人.施法威力 = 100, 敌人.施法消耗 = 100, 敌人.遁速 = 20;
    }
    void TearDown() override { 提示::设置接收者(旧接收者); }

    void 给(地图敌人& 人物, const std::string& 术法) {
        人物.已装配术法.push_back(std::make_shared<功法实例>(&测试功法(术法)));
    }
    void 给玩家(const std::string& 术法) {
        玩家.已装配术法.push_back(std::make_shared<功法实例>(&测试功法(术法)));
    }
    // Runs frames of 0.1 s until the player's turn or the end; false if neither came.
    bool 到玩家回合(float 最多 = 60) {
        const float 截止 = 管理器.战斗开始时间 + 最多;
        while (!管理器.玩家能否施法 && !管理器.结束战斗 && 管理器.战斗开始时间 < 截止)
            管理器.run_update(0.1f);
        return 管理器.玩家能否施法;
    }
    std::vector<std::string> 含(const std::string& 片段) const {
        std::vector<std::string> 行;
        for (const auto& l : 管理器.日志文本)
            if (l.find(片段) != std::string::npos) 行.push_back(l);
        return 行;
    }

    玩家数据 玩家;
    战斗管理器 管理器;
    地图敌人 敌人;
    记录去向 去向;
    std::vector<std::string> 提示;
    提示::接收者 旧接收者;
};

// Each row plays one battle to its outcome through the player's choices.
TEST_F(BattleFlowTest, SeededFightsEndInVictoryDefeatEscapeOrGoOnAfterASkip) {
    enum class 选择 { 出剑, 跳过, 逃脱 };
    struct 例 {
        const char* 名;
        选择 每回合;
        int 玩家遁速, 敌人遁速, 敌人气血, 敌人威力;
        std::string 结局;  // 胜利 / 失败 / 逃脱 / 继续
        std::vector<std::string> 提示;
        std::vector<std::string> 日志;
    };
    const std::string 剑 = "<color=#87CEFA>陆青崖</color>释放「<color=blue>神剑</color>」";
    const std::string 木剑 = "<color=#87CEFA>木人</color>释放「<color=blue>神剑</color>」";
    const std::vector<例> 表{
        {"victory",
         选择::出剑,
         30,
         20,
         150,
         10,
         "胜利",
         {"战斗胜利!真意值增加650,修为增加650"},
         {"[2.0]" + 剑 + "对<color=#87CEFA>木人</color>造成<color=red>100</color>伤害",
          "[4.0]" + 剑 + "对<color=#87CEFA>木人</color>造成<color=red>100</color>伤害"}},
        {"defeat",
         选择::跳过,
         30,
         20,
         150,
         300,
         "失败",
         {},
         {"[4.0]" + 木剑 + "对<color=#87CEFA>陆青崖</color>造成<color=red>300</color>伤害",
          "[8.0]" + 木剑 + "对<color=#87CEFA>陆青崖</color>造成<color=red>300</color>伤害"}},
        {"escape granted", 选择::逃脱, 30, 20, 150, 10, "逃脱", {"成功逃脱"}, {}},
        {"escape refused", 选择::逃脱, 30, 60, 150, 10, "继续", {"逃脱失败"}, {}},
        {"skip", 选择::跳过, 30, 20, 150, 0, "继续", {}, {}},
    };
    for (const 例& c : 表) {
        SCOPED_TRACE(c.名);
        玩家.当前气血 = 500;
        玩家.遁速 = c.玩家遁速;
        敌人.遁速 = c.敌人遁速;
        敌人.当前气血 = c.敌人气血;
        敌人.施法威力 = c.敌人威力;
        玩家.已装配术法.clear(), 敌人.已装配术法.clear();
        给玩家("神剑");
        if (c.敌人威力 > 0) 给(敌人, "神剑");
        去向.调用.clear();
        提示.clear();

        管理器.战斗初始化(敌人);
        ASSERT_TRUE(到玩家回合());
        const auto 出手 = [&] {
            switch (c.每回合) {
                case 选择::出剑:
                    管理器.玩家施法(*管理器.玩家属性->已装配术法[0]);
                    break;
                case 选择::跳过:
                    管理器.跳过();
                    break;
                case 选择::逃脱:
                    管理器.逃脱();
                    break;
            }
        };
        出手();
        if (c.结局 == "继续") {
            EXPECT_TRUE(管理器.时间能否流逝);
            EXPECT_FALSE(管理器.玩家能否施法);
            EXPECT_EQ(管理器.玩家属性->当前进度, 0.0f);
        } else {
            while (c.结局 != "逃脱" && !管理器.结束战斗 && 到玩家回合())
                出手();
        }
        if (c.结局 == "胜利" || c.结局 == "失败") {
            ASSERT_TRUE(管理器.结束战斗);
            EXPECT_EQ(管理器.结束文本, c.结局 == "胜利" ? "战斗胜利!" : "战斗失败,击杀者为木人");
            管理器.结束按钮();
        }
        EXPECT_EQ(提示, c.提示);
        for (const auto& 行 : c.日志)
            EXPECT_NE(std::ranges::find(管理器.日志文本, 行), 管理器.日志文本.end()) << 行;
        const std::vector<std::string> 调用 =
            c.结局 == "胜利"   ? std::vector<std::string>{"敌人被击败", "播放地图音乐"}
            : c.结局 == "失败" ? std::vector<std::string>{"战斗落败", "播放地图音乐"}
            : c.结局 == "逃脱" ? std::vector<std::string>{"播放地图音乐"}
                               : std::vector<std::string>{};
        EXPECT_EQ(去向.调用, 调用);
        if (c.结局 == "胜利") {
            EXPECT_EQ(去向.被击败者, &敌人);  // the very map enemy fought
            EXPECT_EQ(玩家.当前气血, 管理器.玩家属性->当前气血);
        }
        if (c.结局 == "失败") {
            EXPECT_EQ(玩家.当前气血, 500);  // not written back
        }
    }
}

TEST_F(BattleFlowTest, VictoryPublishesTheKillAndPaysInsightAndCultivation) {
    int 击杀 = 0;
    // The same handle goes to subscribe and unsubscribe, and the closure refers to a local, so it
    // must be taken off before the test returns.
    const auto 回调 = 事件系统::无参回调::闭包([&] { ++击杀; });
    事件系统::订阅事件("击杀木人", 回调);
    玩家.真意值加成 = 100, 玩家.修为值加成 = 200;
    给玩家("神剑");
    敌人.当前气血 = 50;
    管理器.战斗初始化(敌人);
    ASSERT_TRUE(到玩家回合());
    管理器.玩家施法(*管理器.玩家属性->已装配术法[0]);
    ASSERT_TRUE(管理器.战斗胜利);
    管理器.结束按钮();
    事件系统::取消订阅("击杀木人", 回调);
    EXPECT_EQ(击杀, 1);
    // The bonuses act as percentages: the base of 650 stays 650 at 100 and becomes 1300 at 200.
    EXPECT_EQ(std::pair(玩家.真意值, 玩家.当前修为), std::pair(650, 1300));
    EXPECT_EQ(战斗管理器::胜利收获基数(2, 3), 650.0f);
}

TEST_F(BattleFlowTest, TheFasterSideActsFirstAndInTheRatioOfTheSpeeds) {
    std::vector<std::string> 回合;
    struct 旁观者 {
        std::vector<std::string>* 回合;
        void 看(const 战斗事件参数& e) {
            if (e.回调点 == 触发回调点::回合开始时) 回合->push_back(e.触发者->人物名称);
        }
    } 旁{&回合};
    const auto 回调 = 事件系统::泛型回调<战斗事件参数>::绑定(&旁, &旁观者::看);
    事件系统::订阅事件<战斗事件参数>("触发回调", 回调);
    管理器.战斗初始化(敌人);
    EXPECT_EQ(管理器.出手进度条, 200);
    while (管理器.战斗开始时间 < 12.05f) {
        if (管理器.玩家能否施法) 管理器.跳过();
        管理器.run_update(0.1f);
    }
    事件系统::取消订阅<战斗事件参数>("触发回调", 回调);
    // The player every 2 s, the enemy every 4 s. When both fill in one frame time stops
    // for the player's choice and the enemy still acts in that frame.
    EXPECT_EQ(回合, (std::vector<std::string>{"陆青崖", "木人", "陆青崖", "陆青崖", "木人", "陆青崖",
                                              "陆青崖", "木人", "陆青崖"}));
}

TEST_F(BattleFlowTest, TurnsPassWithoutStoppingTimeWhenASideCannotActOrNoSpellIsReady) {
    管理器.战斗初始化(敌人);
    管理器.玩家属性->能否施法 = false;
    // 21 frames reach past the 2 s mark. Each adds 10 to the player's bar, so a value below 20
    // means that it was emptied there and has hardly refilled.
    for (int i = 0; i < 21; ++i)
        管理器.run_update(0.1f);
    EXPECT_TRUE(管理器.时间能否流逝);
    EXPECT_FALSE(管理器.玩家能否施法);
    EXPECT_LT(管理器.玩家属性->当前进度, 20.0f);  // the turn passed at 2 s

    // Both at 0 speed and 0 comprehension: threshold 1, nothing ever moves.
    玩家.施法速度 = 敌人.施法速度 = 0;
    管理器.战斗初始化(敌人);
    EXPECT_EQ(管理器.出手进度条, 1);
    管理器.run_update(5);
    EXPECT_EQ(管理器.玩家属性->当前进度, 0.0f);
    EXPECT_EQ(管理器.敌人属性->当前进度, 0.0f);
}

TEST_F(BattleFlowTest, BothFillingInOneFrameStopsTimeForThePlayerAndTheEnemyStillActs) {
    // Equal speeds fill both bars at 2 s, and one blow of power 7 takes 500 to 493, which shows
    // that the enemy acted although time had stopped.
    敌人.施法速度 = 100;
    给(敌人, "神剑");
    敌人.施法威力 = 7;
    管理器.战斗初始化(敌人);
    ASSERT_TRUE(到玩家回合());
    EXPECT_FALSE(管理器.时间能否流逝);
    EXPECT_EQ(管理器.玩家属性->当前气血, 493);
    EXPECT_EQ(管理器.敌人属性->当前进度, 0.0f);
    // A later battle starts flowing with the player not yet to act.
    管理器.战斗初始化(敌人);
    EXPECT_TRUE(管理器.时间能否流逝);
    EXPECT_FALSE(管理器.玩家能否施法);
}

TEST_F(BattleFlowTest, TheChoicesOutOfTurnOnCooldownOrWithoutManaOnlyToast) {
    给玩家("火球");
    管理器.战斗初始化(敌人);
    功法实例& 火球 = *管理器.玩家属性->已装配术法[0];
    管理器.玩家施法(火球);
    管理器.跳过();
    管理器.逃脱();
    ASSERT_TRUE(到玩家回合());
    // Cooldown and mana are spoiled one at a time, so each refusal has a single cause; 29 is one
    // short of the 30 the spell costs.
    火球.剩余冷却回合 = 2;
    管理器.玩家施法(火球);
    火球.剩余冷却回合 = 0;
    管理器.玩家属性->当前法力 = 29;
    管理器.玩家施法(火球);
    EXPECT_EQ(提示, (std::vector<std::string>{"当前无法施法", "当前不可行动", "当前不可行动",
                                              "当前术法未冷却,还需2回合", "当前法力不足"}));
    // A refused choice leaves the turn with the player.
    EXPECT_TRUE(管理器.玩家能否施法);
}

// A ratio of 1.5 gives 1, a ratio of 1 gives 0.5 and a ratio of 0.5 gives 0. With an enemy speed
// of 0 there is no ratio to take: 30 against 0 is certain, 0 against 0 is hopeless.
TEST(BattleEscapeTest, TheChanceFollowsTheRatioOfEscapeSpeeds) {
    const struct {
        int 玩家, 敌人;
        float 概率;
    } 表[]{{30, 20, 1.0f}, {30, 60, 0.0f}, {30, 0, 1.0f}, {40, 40, 0.5f}, {0, 0, 0.0f}};
    for (const auto& c : 表)
        EXPECT_FLOAT_EQ(战斗管理器::逃脱概率(c.玩家, c.敌人), c.概率) << c.玩家 << "/" << c.敌人;
}

TEST_F(BattleFlowTest, ATreasureCastsOnItsOwnTimerWhileThePlayerWaits) {
    玩家.施法速度 = 10;  // the player's first turn is 20 s away
    auto 剑 = std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据("青锋剑"));
    剑->境界 = 1, 剑->品阶 = 0;  // speed and power 80
    玩家.玩家法宝袋.push_back(std::move(剑));
    管理器.战斗初始化(敌人);
    ASSERT_EQ(管理器.玩家属性->法宝格子组.size(), 1u);
    EXPECT_EQ(管理器.出手进度条, 100);
    // The bar of 100 fills at 80 a second in 1.25 s, so with frames of 0.1 s the cast falls in the
    // 13th, stamped 1.3.
    for (int i = 0; i < 13; ++i)
        管理器.run_update(0.1f);
    const auto 宝 = 含("的<color=green>青锋剑</color>释放「<color=blue>飞剑诀</color>」");
    ASSERT_EQ(宝.size(), 1u);
    EXPECT_EQ(宝[0].substr(0, 5), "[1.3]");
    EXPECT_FALSE(管理器.玩家能否施法);
}

TEST_F(BattleFlowTest, AFightNeitherSideCanWinEndsAndBothWithdraw) {
    给玩家("疾风咒");
    给(敌人, "疾风咒");
    管理器.战斗初始化(敌人);
    const float 时限 = 战斗设置::实例().僵持时限;
    // The extra 5 s let a controller that misses its limit fail the checks below instead of
    // looping on.
    while (!管理器.结束战斗 && 管理器.战斗开始时间 < 时限 + 5) {
        if (管理器.玩家能否施法) 自动出手(管理器);
        管理器.run_update(0.1f);
    }
    ASSERT_TRUE(管理器.结束战斗);
    EXPECT_TRUE(管理器.战斗僵持);
    EXPECT_NEAR(管理器.战斗开始时间, 时限, 0.2f);
    EXPECT_EQ(管理器.结束文本, "双方僵持不下,各自罢手");
    EXPECT_EQ(管理器.日志文本.back().substr(管理器.日志文本.back().find(']') + 1),
              "双方僵持不下,各自罢手");
    管理器.结束按钮();
    EXPECT_EQ(去向.调用, std::vector<std::string>{"播放地图音乐"});
    EXPECT_EQ(提示.back(), "双方僵持不下,各自罢手");
}

TEST_F(BattleFlowTest, NoTreasurePointerOutlivesTheBattle) {
    玩家.玩家法宝袋.push_back(
        std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据("青锋剑")));
    敌人.法宝.push_back(std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据("青锋剑")));
    给玩家("神剑");
    敌人.当前气血 = 1;
    管理器.战斗初始化(敌人);
    ASSERT_EQ(管理器.敌人属性->已装配法宝.size(), 1u);
    管理器.放下敌人(敌人);  // the map enemy leaves (its treasures go with it)
    EXPECT_TRUE(管理器.敌人属性->已装配法宝.empty());
    EXPECT_TRUE(管理器.玩家属性->已装配法宝.empty());
    EXPECT_TRUE(管理器.敌人属性->法宝格子组.empty());
    EXPECT_EQ(管理器.节点敌人, nullptr);

    管理器.战斗初始化(敌人);
    if (到玩家回合()) 管理器.玩家施法(*管理器.玩家属性->已装配术法[0]);
    ASSERT_TRUE(管理器.战斗胜利);
    管理器.结束按钮();
    EXPECT_TRUE(管理器.玩家属性->已装配法宝.empty());  // the bag may change now
    EXPECT_TRUE(管理器.敌人属性->已装配法宝.empty());
}

}  // namespace
