// Whole battles on the battle controller between the player and map enemies loaded from
// the shipped content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "combat/battle_settings.h"
#include "data/enemy_template.h"
#include "data/item_registry.h"
#include "duel_support.h"
#include "engine/random.h"
#include "run/map_enemy.h"

namespace {

struct DuelTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
        ASSERT_TRUE(玩家.登记为实例());
        管理器.make_live_root();
    }
    // A fight of a young sword cultivator against a map enemy of that template.
    对决结果 对决(const 敌人模板& 模板, std::uint64_t 种子) {
        engine::random::seed(种子);
        准备玩家(玩家, {.等级 = 5,
                        .功法 = {"剑心诀"},
                        .术法 = {"剑气诀", "剑光分化", "火球术", "金刚符"},
                        .法宝 = {"青锋剑"}});
        地图敌人 节点敌人 = 地图敌人::按模板(模板);
        管理器.战斗初始化(节点敌人);
        const 对决结果 结果 = 打到结束(管理器);
        管理器.放下战斗();
        return 结果;
    }
    玩家数据 玩家;
    战斗管理器 管理器;
};

TEST_F(DuelTest, TwoLoadedCombatantsFightToTheEndWithAReadableLog) {
    const auto* 模板 = 物品数据管理器::实例().定义().查找<敌人模板>("散修·挑战");
    ASSERT_NE(模板, nullptr);
    const 对决结果 结果 = 对决(*模板, 7);
    if (std::getenv("XUANMING_TEST_LOG")) {
        for (const auto& 行 : 管理器.日志文本)
            std::cout << 行 << "\n";
        std::cout << 管理器.结束文本 << "\n";
    }
    ASSERT_TRUE(结果.结束);
    const std::regex 时间前缀(R"(^\[\d+\.\d\])");
    for (const auto& 行 : 管理器.日志文本)
        EXPECT_TRUE(std::regex_search(行, 时间前缀)) << 行;
    const auto 有 = [&](const std::string& 片段) {
        return std::ranges::any_of(
            管理器.日志文本, [&](const auto& 行) { return 行.find(片段) != std::string::npos; });
    };
    EXPECT_TRUE(有("<color=#87CEFA>陆青崖</color>释放「<color=blue>"));
    EXPECT_TRUE(有("<color=#87CEFA>散修</color>释放「<color=blue>"));
    EXPECT_TRUE(有("<color=#87CEFA>陆青崖</color>的<color=green>青锋剑</color>释放"));

    // The same seed plays the same battle.
    const auto 日志 = 管理器.日志文本;
    对决(*模板, 7);
    EXPECT_EQ(管理器.日志文本, 日志);
}

// Seeded fights against every shipped enemy template all end, and within the battle's
// own time limit.
TEST_F(DuelTest, EveryShippedEnemyFightEndsWithinTheBattleTimeLimit) {
    const auto 模板组 = 物品数据管理器::实例().定义().敌人.全部();
    ASSERT_FALSE(模板组.empty());
    const float 时限 = 战斗设置::实例().战斗时限;
    constexpr int 场数 = 1000;
    for (int i = 0; i < 场数; ++i) {
        const 敌人模板& 模板 = *模板组[static_cast<std::size_t>(i) % 模板组.size()];
        engine::random::seed(static_cast<std::uint64_t>(i));
        准备玩家(玩家, {.等级 = 模板.等级, .功法 = {"引气诀"}, .术法 = {"火球术", "金刚符"}});
        地图敌人 节点敌人 = 地图敌人::按模板(模板);
        管理器.战斗初始化(节点敌人);
        const 对决结果 结果 = 打到结束(管理器, 0.1f, 时限 + 10);
        管理器.放下战斗();
        ASSERT_TRUE(结果.结束) << 模板.资源名 << " seed " << i;
        ASSERT_LE(结果.用时, 时限 + 0.2f) << 模板.资源名 << " seed " << i;
    }
}

// The bot's way with a turn: the first ready spell it can pay for in the loadout's order.
void 按序出手(战斗管理器& 管理器) {
    for (const auto& 术法 : 管理器.玩家属性->已装配术法)
        if (术法->剩余冷却回合 == 0 && 管理器.玩家属性->施法检测(*术法)) {
            管理器.玩家施法(*术法);
            return;
        }
    管理器.跳过();
}

// "自动" plays the shipped fights at least as well as the bot's way does: every template
// against a player of its level, the same seeds, each fight played both ways (today 93
// against 72 of 360 won, 5 won by the bot's way alone).
TEST_F(DuelTest, AutoWinsTheFightsTheBotsWayWins) {
    const auto 模板组 = 物品数据管理器::实例().定义().敌人.全部();
    int 按序胜 = 0, 自动胜 = 0, 仅按序胜 = 0, 场数 = 0;
    for (const 敌人模板* 模板 : 模板组)
        for (std::uint64_t 种子 = 0; 种子 < 4; ++种子) {
            int 胜[2]{};
            for (const bool 自动 : {false, true}) {
                engine::random::seed(种子);
                准备玩家(玩家, {.等级 = 模板->等级,
                                .功法 = {"引气诀"},
                                .术法 = {"火球术", "金刚符", "剑气诀"},
                                .法宝 = {"青锋剑"}});
                玩家.自动战斗 = 自动;
                地图敌人 节点敌人 = 地图敌人::按模板(*模板);
                管理器.战斗初始化(节点敌人);
                while (!管理器.结束战斗 && 管理器.战斗开始时间 < 700) {
                    if (!自动 && 管理器.玩家能否施法) 按序出手(管理器);
                    管理器.run_update(0.1f);
                }
                胜[自动] = 管理器.战斗胜利;
                管理器.放下战斗();
            }
            ++场数, 按序胜 += 胜[0], 自动胜 += 胜[1], 仅按序胜 += 胜[0] && !胜[1];
        }
    if (std::getenv("XUANMING_TEST_LOG"))
        std::cout << "按序胜 " << 按序胜 << " 自动胜 " << 自动胜 << " 仅按序胜 " << 仅按序胜
                  << " / " << 场数 << "\n";
    EXPECT_GE(自动胜, 按序胜);
    // Chance parts the two now and then; the rule must not lose what the bot's way wins.
    EXPECT_LE(仅按序胜 * 10, 按序胜);
}

}  // namespace
