// The shipped enemies against a player of their realm's level band: every realm has its
// enemies for each difficulty it offers, a boss, and win rates in the intended ranges
// (most 试炼 fights won, about half of the 天骄 ones). XUANMING_TEST_LOG=1 prints the
// table of win rates by realm and difficulty; XUANMING_DUEL_LOG names a template whose
// first fight is printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "data/enemy_template.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "duel_support.h"
#include "engine/format.h"
#include "engine/random.h"
#include "run/map_enemy.h"

namespace {

// A player's loadout in each realm: what one who has come that far would carry.
struct 各境配置 {
    std::string 幻境;
    玩家配置 玩家;
};

// The realm's enemy groups as its map places them: the areas' kinds, then the boss, the
// one group standing on the node behind the key.
std::vector<const EnemyTemplateGroup*> 敌人组(const 地图模板& 地图,
                                              const EnemyTemplateGroup** 首领) {
    std::vector<const EnemyTemplateGroup*> 组;
    *首领 = nullptr;
    for (const auto& 区 : 地图.区域) {
        for (const auto* g : 区.所有敌人)
            if (g && std::ranges::find(组, g) == 组.end()) 组.push_back(g);
        for (const auto& 点 : 区.节点) {
            if (点.钥匙路线.empty()) continue;
            const 地图节点定义* 宝地 = 地图.查找节点(点.钥匙路线);
            if (宝地 && 宝地->敌人.size() == 1) *首领 = 宝地->敌人.front();
        }
    }
    if (*首领) 组.push_back(*首领);
    return 组;
}

const std::vector<各境配置>& 各境() {
    static const std::vector<各境配置> 表{
        {"青岚山谷", {.功法 = {"引气诀"}, .术法 = {"火球术", "金刚符"}, .技法等级 = 1}},
        {"幽泉古墓",
         {.功法 = {"引气诀", "烈火心经"},
          .术法 = {"火球术", "流火弹", "金刚符", "剑气诀"},
          .法宝 = {"青锋剑"},
          .技法等级 = 2,
          .法宝品阶 = 1}},
        {"赤焰火域",
         {.功法 = {"烈火心经", "剑心诀"},
          .术法 = {"流火弹", "剑光分化", "金刚符", "火球术"},
          .法宝 = {"青锋剑"},
          .技法等级 = 3,
          .法宝品阶 = 2}},
        {"寒渊冰窟",
         {.功法 = {"烈火心经", "剑心诀", "玄水真经"},
          .术法 = {"流火弹", "剑光分化", "天河倒倾", "金刚符", "龙卷雨击"},
          .法宝 = {"青锋剑", "赤焰葫芦"},
          .技法等级 = 3,
          .法宝品阶 = 2}},
        {"天雷古战场",
         {.功法 = {"玄水真经", "风雷诀", "剑心诀"},
          .术法 = {"剑引苍龙", "天河倒倾", "月影风杀", "金刚符", "剑光分化"},
          .法宝 = {"青锋剑", "赤焰葫芦"},
          .技法等级 = 4,
          .法宝品阶 = 3}},
        {"太虚幻海",
         {.功法 = {"太虚神典", "玄水真经", "风雷诀", "剑心诀"},
          .术法 = {"九霄雷劫", "剑引苍龙", "天河倒倾", "月影风杀", "逆流护身印", "金刚符"},
          .法宝 = {"青锋剑", "赤焰葫芦", "照妖镜"},
          .技法等级 = 5,
          .法宝品阶 = 3}},
    };
    return 表;
}

const char* const 难度名[]{"试炼", "挑战", "天骄"};

struct EnemyTuningTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
        ASSERT_TRUE(玩家.登记为实例());
        管理器.make_live_root();
    }
    // The share of seeded fights a player of the template's level wins.
    float 胜率(const 敌人模板& 模板, const 玩家配置& 配置, int 场数) {
        int 胜 = 0;
        for (int i = 0; i < 场数; ++i) {
            engine::random::seed(static_cast<std::uint64_t>(1000 + i));
            玩家配置 本场 = 配置;
            本场.等级 = 模板.等级;
            准备玩家(玩家, 本场);
            地图敌人 节点敌人 = 地图敌人::按模板(模板);
            管理器.战斗初始化(节点敌人);
            胜 += 打到结束(管理器, 0.1f).胜利 ? 1 : 0;
            if (i == 0 && 模板.资源名 == 显示日志的模板) {
                for (const auto& 行 : 管理器.日志文本)
                    std::cout << 行 << "\n";
            }
            管理器.放下战斗();
        }
        return static_cast<float>(胜) / static_cast<float>(场数);
    }
    玩家数据 玩家;
    战斗管理器 管理器;
    // XUANMING_DUEL_LOG=<template> prints the log of its first fight.
    const std::string 显示日志的模板 =
        std::getenv("XUANMING_DUEL_LOG") ? std::getenv("XUANMING_DUEL_LOG") : "";
};

TEST_F(EnemyTuningTest, EveryRealmsEnemiesAreBeatableInTheirIntendedShare) {
    const auto& 定义 = 物品数据管理器::实例().定义();
    const bool 打印 = std::getenv("XUANMING_TEST_LOG") != nullptr;
    // The printed table rests on more fights; the check alone on enough to hold its bounds.
    const int 场数 = 打印 ? 100 : 20;
    for (const 各境配置& 境 : 各境()) {
        const auto* 幻境 = 定义.幻境.查找(境.幻境);
        ASSERT_NE(幻境, nullptr) << 境.幻境;
        ASSERT_NE(幻境->地图预制体, nullptr) << 境.幻境;
        const EnemyTemplateGroup* 首领组 = nullptr;
        const auto 组们 = 敌人组(*幻境->地图预制体, &首领组);
        ASSERT_NE(首领组, nullptr) << 境.幻境 << ": no boss behind the key";
        ASSERT_GE(组们.size(), 5u) << 境.幻境;
        for (const auto* 模板 : 首领组->敌人组)
            EXPECT_EQ(模板->模板名称, 首领组->资源名)
                << "a boss keeps its name at every difficulty";
        float 合计[3]{};
        for (const EnemyTemplateGroup* 组 : 组们) {
            for (int d = 0; d < 3; ++d) {
                const 敌人模板& 模板 = *组->敌人组[static_cast<std::size_t>(d)];
                const float 率 = 胜率(模板, 境.玩家, 场数);
                const bool 首领 = 组 == 首领组;
                if (!首领) 合计[d] += 率;
                if (打印)
                    std::cout << 境.幻境 << " " << 难度名[d] << " " << 模板.资源名 << " L"
                              << 模板.等级 << " " << engine::format("{0:F2}", 率)
                              << (首领 ? " 首领" : "") << "\n";
                if (d == 0 && !首领) {
                    EXPECT_GE(率, 0.6f) << 模板.资源名;
                }
                if (d == 2) {
                    EXPECT_GE(率, 首领 ? 0.05f : 0.2f) << 模板.资源名;
                }
                if (d == 2 && !首领) {
                    EXPECT_LE(率, 0.8f) << 模板.资源名;
                }
            }
        }
        if (打印) {
            const float n = static_cast<float>(组们.size() - 1);  // the boss apart
            std::cout << "== " << 境.幻境 << " 试炼 " << engine::format("{0:F2}", 合计[0] / n)
                      << " 挑战 " << engine::format("{0:F2}", 合计[1] / n) << " 天骄 "
                      << engine::format("{0:F2}", 合计[2] / n) << "\n";
        }
    }
}

}  // namespace
