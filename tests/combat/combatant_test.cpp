// The combatant's own rules: damage, hits, buffs, turns, passives, attributes and pills.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "combat/combat_view.h"
#include "combat_test_support.h"
#include "data/item_registry.h"
#include "data/toast_sink.h"
#include "engine/log.h"
#include "engine/random.h"
#include "shell/event_bus.h"

namespace {

// Counts the icons and hit effects a combatant asks its screen for.
struct 记录表现 : 战斗表现 {
    int 图标 = 0, 护盾受击 = 0, 血量受击 = 0;
    void 生成BuffUI(const std::shared_ptr<buff实例>&) override { ++图标; }
    void 触发护盾受击效果() override { ++护盾受击; }
    void 触发血量受击效果() override { ++血量受击; }
};

// Collects the trigger points raised about one side.
struct 事件记录 {
    explicit 事件记录(const 战斗人物属性& 人物) : 人物(&人物) {
        事件系统::订阅事件<战斗事件参数>("触发回调", 回调);
    }
    ~事件记录() { 事件系统::取消订阅<战斗事件参数>("触发回调", 回调); }
    const 战斗人物属性* 人物;
    std::vector<触发回调点> 点;
    事件系统::泛型回调<战斗事件参数> 回调 =
        事件系统::泛型回调<战斗事件参数>::闭包([this](const 战斗事件参数& e) {
            if (e.触发者 == 人物) 点.push_back(e.回调点);
        });
};

// Toasts shown while it lives.
struct 提示记录 {
    提示记录() : 旧(提示::设置接收者([this](const std::string& t) { 文本.push_back(t); })) {}
    ~提示记录() { 提示::设置接收者(旧); }
    std::vector<std::string> 文本;
    提示::接收者 旧;
};

class CombatantTest : public 战斗测试 {};

TEST_F(CombatantTest, DamageGoesThroughShieldThenPhysique) {
    struct 例 {
        int 护体, 体魄, 伤害;
        int 失血, 剩余护体;
        std::vector<std::string> 文本;
        bool 破体;
    };
    const std::vector<例> 表{
        {30, 10, 100, 20, 0, {"护体-30", "气血-20"}, true},
        {0, 10, 40, 1, 0, {"气血-1"}, false},
        {50, 10, 20, 0, 30, {"护体-20"}, false},
        {20, 0, 20, 0, 0, {"护体-20"}, true},
        {0, 0, 0, 0, 0, {}, false},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(std::to_string(e.护体) + "/" + std::to_string(e.体魄) + "/" +
                     std::to_string(e.伤害));
        管理器.清空记录();
        记录表现 表现;
        甲.表现 = &表现;
        甲.当前气血 = 1000, 甲.护体值 = e.护体, 甲.体魄 = e.体魄;
        甲.受到伤害(e.伤害);
        EXPECT_EQ(1000 - 甲.当前气血, e.失血);
        EXPECT_EQ(甲.护体值, e.剩余护体);
        EXPECT_EQ(状态文本(甲), e.文本);
        EXPECT_EQ(!管理器.特效记录.empty() && 管理器.特效记录[0].名称 == "破体", e.破体);
        EXPECT_EQ(表现.护盾受击, e.护体 > 0 ? 1 : 0);
        EXPECT_EQ(表现.血量受击, e.失血 > 0 ? 1 : 0);
        甲.表现 = nullptr;
    }
}

TEST_F(CombatantTest, EveryHitRaisesTheHitEventAndTheEndCheck) {
    事件记录 记录(乙);
    乙.当前气血 = 30;
    乙.受到伤害(50);
    EXPECT_EQ(记录.点, std::vector{触发回调点::被攻击命中时});
    EXPECT_EQ(乙.当前气血, 0);
    EXPECT_TRUE(管理器.结束战斗);
    EXPECT_TRUE(管理器.战斗胜利);
    EXPECT_EQ(管理器.结束文本, "战斗胜利!");

    // Damage after the end is ignored.
    甲.受到伤害(50);
    EXPECT_EQ(甲.当前气血, 1000);
}

TEST_F(CombatantTest, ASimultaneousDeathIsADefeat) {
    甲.当前气血 = -5;
    乙.当前气血 = -5;
    管理器.血量检测();
    EXPECT_FALSE(管理器.战斗胜利);
    EXPECT_EQ(甲.当前气血, 0);
    EXPECT_EQ(乙.当前气血, -5);
    EXPECT_EQ(管理器.结束文本, "战斗失败,击杀者为乙");
    EXPECT_FALSE(管理器.时间能否流逝);
}

TEST_F(CombatantTest, HitsFollowTheSpeedRatio) {
    struct 例 {
        int 己速, 敌速;
        bool 可闪避;
        float 闪避率;
    };
    const std::vector<例> 表{
        {10, 10, true, 0.0f}, {20, 10, true, 0.0f}, {5, 10, true, 0.5f},
        {1, 4, true, 0.75f},  {5, 0, true, 0.0f},   {1, 100, false, 0.0f},
    };
    int 闪避次数 = 0;
    for (const auto& e : 表) {
        甲.遁速 = e.己速, 乙.遁速 = e.敌速, 乙.能否闪避 = e.可闪避;
        for (std::uint64_t 种子 = 1; 种子 <= 40; ++种子) {
            engine::random::seed(种子);
            const float 抽 = e.可闪避 ? engine::random::value() : 1.0f;
            engine::random::seed(种子);
            const bool 命中 = 甲.命中判定();
            EXPECT_EQ(命中, 抽 >= e.闪避率) << e.己速 << " vs " << e.敌速 << " seed " << 种子;
            闪避次数 += 命中 ? 0 : 1;
        }
    }
    EXPECT_GT(闪避次数, 0);  // the slower rows did dodge sometimes
}

TEST_F(CombatantTest, ResistanceRollsAgainstTheCastersStatusHit) {
    const buff数据& 灼烧 = 测试buff("灼烧");
    事件记录 记录(甲);
    // a = 0: always resisted, no debuff event.
    乙.异常命中 = 30, 甲.异常抵抗 = 30;
    for (std::uint64_t 种子 = 1; 种子 <= 30; ++种子) {
        engine::random::seed(种子);
        甲.添加Buff(灼烧, 1, 2);
    }
    EXPECT_TRUE(甲.buff列表.empty());
    EXPECT_TRUE(记录.点.empty());
    EXPECT_EQ(状态文本(甲), std::vector<std::string>(30, "抵抗"));

    // a = 40: lands when the draw in [0, 101) is below 40.
    乙.异常命中 = 70;
    int 落地 = 0;
    for (std::uint64_t 种子 = 1; 种子 <= 30; ++种子) {
        engine::random::seed(种子);
        const bool 应落地 = engine::random::range(0, 101) < 40;
        engine::random::seed(种子);
        const std::size_t 之前 = 甲.buff列表.size();
        甲.添加Buff(灼烧, 1, 2);
        EXPECT_EQ(甲.buff列表.size() - 之前, 应落地 ? 1u : 0u) << "seed " << 种子;
        落地 += 应落地 ? 1 : 0;
    }
    EXPECT_GT(落地, 0);
    EXPECT_EQ(记录.点, std::vector<触发回调点>(落地, 触发回调点::施加debuff时));
}

TEST_F(CombatantTest, NonStackingBuffsExtendAndStackingOnesAddInstances) {
    记录表现 表现;
    甲.表现 = &表现;
    甲.添加Buff(测试buff("护身"), 1, 2);
    甲.添加Buff(测试buff("护身"), 3, 3);
    EXPECT_EQ(buff状态(甲), (std::vector<std::string>{"护身:5"}));
    EXPECT_EQ(甲.buff列表[0]->等级, 0);  // keeps the level it was first added with
    EXPECT_EQ(甲.体魄, 1);               // fired once, on the first addition

    甲.添加Buff(测试buff("疾风"), 1, 2);
    甲.添加Buff(测试buff("疾风"), 2, 2);
    EXPECT_EQ(buff状态(甲), (std::vector<std::string>{"护身:5", "疾风:2", "疾风:2"}));
    EXPECT_EQ(甲.遁速, 10 + 5 + 10);
    EXPECT_EQ(表现.图标, 3);
    EXPECT_EQ(状态文本(甲), (std::vector<std::string>{"护身", "护身", "疾风", "疾风"}));
    甲.表现 = nullptr;
}

TEST_F(CombatantTest, AOneShotBuffFiresOnceAndIsNotKept) {
    记录表现 表现;
    甲.表现 = &表现;
    甲.添加Buff(测试buff("金刚护体"), 2, 1);
    EXPECT_EQ(甲.护体值, 100);
    EXPECT_TRUE(甲.buff列表.empty());
    EXPECT_EQ(表现.图标, 0);
    EXPECT_EQ(状态文本(甲), std::vector<std::string>{"金刚护体"});
    甲.表现 = nullptr;
}

TEST_F(CombatantTest, TurnEndCountsDownFiresAndRemoves) {
    放置buff(甲, "流血", 1);  // per turn, last turn: fires once more and goes
    放置buff(甲, "护身", 2);  // fired on addition: reversed when it goes
    放置buff(甲, "道心", 1);  // permanent, per turn
    甲.体魄 = 1;              // as if 护身 had fired: each hit is 5 less, at least 1
    甲.回合结束();
    EXPECT_EQ(1000 - 甲.当前气血, 2 + 1);
    EXPECT_EQ(buff状态(甲), (std::vector<std::string>{"护身:1", "道心:1"}));
    甲.回合结束();
    EXPECT_EQ(buff状态(甲), (std::vector<std::string>{"道心:1"}));
    EXPECT_EQ(甲.体魄, 0);
    EXPECT_EQ(1000 - 甲.当前气血, 2 + 1 + 1);  // 道心 fired before 护身 went
}

TEST_F(CombatantTest, TurnEndResetsProgressCooldownsAndRaisesTurnStart) {
    auto 火球 = std::make_shared<功法实例>(&测试功法("火球"));
    火球->剩余冷却回合 = 2;
    甲.已装配术法.push_back(火球);
    甲.当前进度 = 120;
    事件记录 记录(甲);
    甲.回合结束();
    EXPECT_EQ(火球->剩余冷却回合, 1);
    EXPECT_EQ(甲.当前进度, 0.0f);
    EXPECT_EQ(记录.点, std::vector{触发回调点::回合开始时});
}

// An effect fired in the walk removes other buffs of the same holder: the walk goes on
// with what is left, each surviving buff fires exactly once, and nothing breaks.
TEST_F(CombatantTest, TurnEndSurvivesEffectsThatRemoveBuffs) {
    放置buff(甲, "流血", 3);  // visited last: still fires
    放置buff(甲, "中毒", 2);  // removed by 万毒 before its turn: never fires
    放置buff(甲, "中毒", 2);
    放置buff(甲, "万毒", 3);  // 20 × 2 中毒, removes both
    放置buff(甲, "流血", 3);  // visited first
    甲.回合结束();
    EXPECT_EQ(1000 - 甲.当前气血, 7 + 40 + 7);
    EXPECT_EQ(buff状态(甲), (std::vector<std::string>{"流血:2", "万毒:2", "流血:2"}));

    // Removing buffs already visited, and the whole list, is just as safe.
    甲.buff列表.clear();
    放置buff(甲, "净心", 2);  // visited last: removes the debuffs visited before it
    放置buff(甲, "流血", 2);
    放置buff(甲, "流血", 1);
    甲.当前气血 = 1000;
    甲.回合结束();
    EXPECT_EQ(1000 - 甲.当前气血, 14);
    EXPECT_EQ(buff状态(甲), (std::vector<std::string>{"净心:1"}));
}

TEST_F(CombatantTest, ABuffWhoseEffectRemovesItselfGoesOnce) {
    放置buff(甲, "五指拳心剑", 6);  // 6 → 5 layers: strikes 5 × 20 and removes itself
    甲.回合结束();
    EXPECT_EQ(1000 - 乙.当前气血, 100);
    EXPECT_TRUE(甲.buff列表.empty());
    EXPECT_EQ(管理器.日志文本.size(), 1u);
}

// A debuff that cleanses on addition takes itself away at once, and its reversal (the same
// cleansing) must not remove it a second time.
TEST_F(CombatantTest, ABuffRemovedWhileItsReversalRunsGoesOnce) {
    放置buff(甲, "流血", 2);
    甲.添加Buff(测试buff("散功"), 1, 3);
    EXPECT_TRUE(甲.buff列表.empty());
}

TEST_F(CombatantTest, AttackSpellsHitLogAndAttach) {
    功法实例 火球(&测试功法("火球"));
    乙.遁速 = 1;         // 甲 is faster: always hits
    乙.异常抵抗 = -100;  // 灼烧 always lands
    事件记录 记录(甲);
    甲.施法(火球);
    EXPECT_EQ(甲.当前法力, 70);
    EXPECT_EQ(火球.剩余冷却回合, 2);
    EXPECT_EQ(记录.点, (std::vector{触发回调点::施法时, 触发回调点::攻击命中时}));
    EXPECT_EQ(1000 - 乙.当前气血, 100);
    EXPECT_EQ(buff状态(乙), std::vector<std::string>{"灼烧:2"});
    EXPECT_EQ(管理器.日志文本, std::vector<std::string>{
                                   "[0.0]<color=#87CEFA>甲</color>释放「<color=blue>火球</color>」"
                                   "对<color=#87CEFA>乙</color>造成<color=red>100</color>伤害"});
}

// The line of a hit keeps the damage dealt and adds what the shield took of it, so a hit
// that barely moves the health says why; a hit that kills is followed by the kill.
TEST_F(CombatantTest, AHitsLineSaysWhatTheShieldTookAndAKillIsLogged) {
    const std::string 行 =
        "[0.0]<color=#87CEFA>甲</color>释放「<color=blue>火球</color>」"
        "对<color=#87CEFA>乙</color>造成<color=red>100</color>伤害";
    const std::string 击杀 =
        "[0.0]<color=#87CEFA>乙</color>气血耗尽,被<color=#87CEFA>甲</color>击杀";
    struct 例 {
        int 护体, 气血;
        std::vector<std::string> 日志;
    };
    const std::vector<例> 表{
        {0, 1000, {行}},
        {60, 1000, {行 + "（护体抵消60）"}},
        {500, 1000, {行 + "（护体抵消100）"}},
        {0, 50, {行, 击杀}},
        {60, 30, {行 + "（护体抵消60）", 击杀}},
    };
    for (const auto& e : 表) {
        SCOPED_TRACE(std::to_string(e.护体) + "/" + std::to_string(e.气血));
        管理器.结束战斗 = false;
        管理器.清空记录();
        功法实例 火球(&测试功法("火球"));
        乙.遁速 = 1, 乙.体魄 = 0, 乙.异常抵抗 = 1000;  // always hit, never burnt
        乙.护体值 = e.护体, 乙.当前气血 = e.气血;
        甲.当前法力 = 100;
        甲.施法(火球);
        EXPECT_EQ(管理器.日志文本, e.日志);
    }
}

// A support spell is logged as it is cast, with the shield it raised when it raised one.
TEST_F(CombatantTest, ASupportCastIsLoggedWithTheShieldItRaised) {
    功法数据 疾风 = 测试功法("疾风咒");
    功法数据 护体 = 疾风;
    护体.名称 = "金刚符";
    护体.buff数据 = {{物品数据管理器::实例().获取buff数据("金刚护体"), {1}, {1}}};
    for (const 功法数据* 数据 : {&疾风, &护体}) {
        功法实例 术法(数据);
        甲.施法(术法);
    }
    EXPECT_EQ(管理器.日志文本,
              (std::vector<std::string>{
                  "[0.0]<color=#87CEFA>甲</color>释放「<color=blue>疾风咒</color>」",
                  "[0.0]<color=#87CEFA>甲</color>释放「<color=blue>金刚符</color>」（护体+50）"}));
}

TEST_F(CombatantTest, ADodgedAttackLogsTheDodge) {
    功法实例 火球(&测试功法("火球"));
    火球.等级 = 2;  // two hits
    甲.遁速 = 0;    // the opponent dodges everything
    甲.施法(火球);
    const std::string 闪避 =
        "[0.0]<color=#87CEFA>甲</color>释放「<color=blue>火球</color>」被<color=#87CEFA>乙</"
        "color>闪避";
    EXPECT_EQ(管理器.日志文本, (std::vector<std::string>{闪避, 闪避}));
    EXPECT_EQ(状态文本(乙), (std::vector<std::string>{"闪避", "闪避"}));
    EXPECT_EQ(乙.当前气血, 1000);

    // A sure-hit spell ignores the dodge.
    功法实例 神剑(&测试功法("神剑"));
    甲.施法(神剑);
    EXPECT_EQ(1000 - 乙.当前气血, 100);
}

TEST_F(CombatantTest, CastingNeedsManaAndTheRightToAct) {
    功法实例 火球(&测试功法("火球"));
    甲.施法消耗 = 150;  // costs 45
    甲.当前法力 = 44;
    EXPECT_FALSE(甲.施法检测(火球));
    甲.施法(火球);
    EXPECT_EQ(火球.剩余冷却回合, 0);
    甲.当前法力 = 45;
    甲.能否施法 = false;
    甲.施法(火球);
    EXPECT_EQ(甲.当前法力, 45);
    甲.能否施法 = true;
    EXPECT_TRUE(甲.施法检测(火球));
    功法实例 疾风咒(&测试功法("疾风咒"));
    疾风咒.等级 = 2;    // two applications
    甲.施法消耗 = 110;  // 16.5 paid as 16
    甲.施法(疾风咒);
    EXPECT_EQ(甲.当前法力, 45 - 16);
    EXPECT_EQ(buff状态(甲), (std::vector<std::string>{"疾风:2", "疾风:2"}));
    EXPECT_EQ(疾风咒.剩余冷却回合, 1);

    功法实例 无定义(nullptr);  // the cast button asks before it casts
    EXPECT_FALSE(甲.施法检测(无定义));
}

// A passive fired by a hit whose buff hits its holder again (逆流) fires once per hit,
// not again from inside its own application.
TEST_F(CombatantTest, APassiveDoesNotFireAgainFromItsOwnApplication) {
    甲.已装配功法.push_back(std::make_shared<功法实例>(&测试功法("逆流诀")));
    甲.添加功法被动();
    甲.受到伤害(10);
    const std::string 触发 = "<color=#87CEFA>甲</color>触发" + 甲.被动效果列表[0].被动描述;
    EXPECT_EQ(
        std::ranges::count_if(管理器.日志文本, [&](const auto& 行) { return 行.ends_with(触发); }),
        1);
    EXPECT_FALSE(甲.被动效果列表[0].应用中);
    甲.受到伤害(10);  // the next hit fires it again
    EXPECT_EQ(
        std::ranges::count_if(管理器.日志文本, [&](const auto& 行) { return 行.ends_with(触发); }),
        2);
}

TEST_F(CombatantTest, PassivesCountEventsAndRetestAFailedCondition) {
    功法实例 护身诀(&测试功法("护身诀"));
    甲.已装配功法.push_back(std::make_shared<功法实例>(护身诀));
    甲.添加功法被动();
    ASSERT_EQ(甲.被动效果列表.size(), 4u);
    EXPECT_EQ(甲.被动效果列表[0].被动描述,
              "「<color=blue>护身诀</color>」功法效果:回合开始时给自己添加1个<color=blue>护身</"
              "color>持续2回合");
    EXPECT_EQ(甲.被动效果列表[1].被动描述,
              "「<color=blue>护身诀</color>」功法效果:施加debuff时给敌人添加1个<color=red>流血</"
              "color>持续1回合");

    // 三击护身 fires on every third turn start while 甲 has no shield.
    const auto 触发 = [&] {
        return std::ranges::count(
            管理器.日志文本, "[0.0]<color=#87CEFA>甲</color>触发" + 甲.被动效果列表[0].被动描述);
    };
    甲.发布事件(触发回调点::回合开始时);
    甲.发布事件(触发回调点::回合开始时);
    甲.护体值 = 5;  // the condition fails on the third event
    甲.发布事件(触发回调点::回合开始时);
    EXPECT_EQ(触发(), 0);
    EXPECT_EQ(甲.被动效果列表[0].触发次数, 3);
    甲.护体值 = 0;  // tested again on the fourth
    甲.发布事件(触发回调点::回合开始时);
    EXPECT_EQ(触发(), 1);
    EXPECT_EQ(甲.被动效果列表[0].触发次数, 0);
    EXPECT_EQ(buff状态(甲), std::vector<std::string>{"护身:2"});
    // Events about the other side are not counted.
    乙.发布事件(触发回调点::回合开始时);
    EXPECT_EQ(甲.被动效果列表[0].触发次数, 0);
}

TEST_F(CombatantTest, PassiveConditionKinds) {
    甲.已装配功法.push_back(std::make_shared<功法实例>(&测试功法("护身诀")));
    甲.添加功法被动();
    // 无条件 on 施加debuff时: a debuff landing on 甲 answers with 流血 on 乙.
    甲.添加Buff(测试buff("雷符"), 1, 1);
    EXPECT_EQ(buff状态(乙), std::vector<std::string>{"流血:1"});
    // buff层数: 剑气 with at least 3 layers on 施法时.
    放置buff(甲, "剑气", 2);
    甲.发布事件(触发回调点::施法时);
    EXPECT_EQ(甲.遁速, 10);
    甲.buff列表.back()->剩余回合 = 3;
    甲.发布事件(触发回调点::施法时);
    EXPECT_EQ(甲.遁速, 15);  // 疾风 fired
    // 概率触发 40 on 攻击命中时: fires when the draw in [0, 101) is at most 40.
    const std::string 引雷 = "[0.0]<color=#87CEFA>甲</color>触发" + 甲.被动效果列表[3].被动描述;
    int 应触发次数 = 0;
    for (std::uint64_t 种子 = 1; 种子 <= 20; ++种子) {
        engine::random::seed(种子);
        应触发次数 += engine::random::range(0, 101) <= 40 ? 1 : 0;
        engine::random::seed(种子);
        甲.发布事件(触发回调点::攻击命中时);
        EXPECT_EQ(std::ranges::count(管理器.日志文本, 引雷), 应触发次数) << "seed " << 种子;
    }
    EXPECT_GT(应触发次数, 0);
    EXPECT_LT(应触发次数, 20);
}

TEST_F(CombatantTest, AttributeQueries) {
    甲.当前气血 = 99, 甲.气血上限 = 100;
    EXPECT_EQ(甲.属性查询("气血百分比"), 0.0f);
    甲.当前气血 = 100;
    EXPECT_EQ(甲.属性查询("气血百分比"), 1.0f);
    甲.法力上限 = 0;
    EXPECT_EQ(甲.属性查询("法力百分比"), 0.0f);
    甲.灵根 = 50;
    EXPECT_EQ(甲.属性查询("灵根"), 1.5f);
    甲.护体值 = 7;
    EXPECT_EQ(甲.属性查询("当前护体"), 7.0f);
    EXPECT_EQ(甲.属性查询("术法威力加成"), 100.0f);
    甲.能否施法 = false;
    EXPECT_EQ(甲.属性查询("能否行动"), 0.0f);
    try {
        甲.属性查询("福缘");
        FAIL() << "an unknown name must raise";
    } catch (const std::invalid_argument& 错误) {
        EXPECT_EQ(std::string(错误.what()), "未知属性: 福缘");
    }
}

TEST_F(CombatantTest, AttributeChanges) {
    甲.改变属性("当前气血百分比", 10);
    EXPECT_EQ(甲.当前气血, 1000);
    甲.改变属性("当前气血百分比", -25);
    EXPECT_EQ(甲.当前气血, 750);
    甲.改变属性("气血上限", -300);
    EXPECT_EQ(std::pair(甲.当前气血, 甲.气血上限), std::pair(700, 700));
    甲.改变属性("法力上限", -500);
    EXPECT_EQ(std::pair(甲.当前法力, 甲.法力上限), std::pair(0, 0));
    甲.改变属性("当前护体", -5);
    EXPECT_EQ(甲.护体值, -5);
    甲.改变属性("施法速度", 7);
    EXPECT_EQ(甲.施法速度, 57);
    engine::log::Capture 日志;
    甲.改变属性("灵根", 5);
    EXPECT_EQ(甲.灵根, 0);
    EXPECT_TRUE(日志.contains(engine::log::Level::warning, "未处理的属性变更: 灵根"));
}

TEST_F(CombatantTest, PillsBelowTheRealmWorkHalf) {
    提示记录 提示;
    甲.境界 = 2;
    甲.当前法力 = 10;
    甲.使用丹药("当前法力", 75.9f, 1);
    EXPECT_EQ(甲.当前法力, 47);
    EXPECT_EQ(提示.文本, std::vector<std::string>{"服用低于自身境界的丹药效果减半"});
    甲.使用丹药("当前法力", 75, 2);
    EXPECT_EQ(甲.当前法力, 100);
    甲.使用丹药("遁速", 75, 2);
    EXPECT_EQ(甲.遁速, 10);
    EXPECT_EQ(提示.文本.size(), 1u);
}

}  // namespace
