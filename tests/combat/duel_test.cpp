// A whole battle between two combatants loaded from the shipped content, driven the way
// the battle controller drives one: both sides fill their progress at their own speed and
// act at the threshold; treasures cast on their own timers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "combat/treasure_slot.h"
#include "data/item_registry.h"
#include "engine/random.h"
#include "player/player_state.h"

namespace {

const 功法数据* 功法(const std::string& 名称) {
    return 物品数据管理器::实例().获取功法数据(名称);
}

// A map enemy from its template as the map would equip it, without the random scatter:
// every listed technique at its first level, every treasure once.
void 按模板装备(战斗人物属性& 敌人, const 敌人模板& 模板) {
    敌人.人物名称 = 模板.模板名称;
    敌人.人物等级 = 模板.等级, 敌人.境界 = 模板.境界, 敌人.灵根 = 模板.灵根;
    敌人.气血上限 = 敌人.当前气血 = 模板.气血上限;
    敌人.法力上限 = 敌人.当前法力 = 模板.法力上限;
    敌人.神识上限 = 敌人.当前神识 = 模板.神识上限;
    敌人.体魄 = 模板.体魄, 敌人.遁速 = 模板.遁速, 敌人.悟性 = 模板.悟性;
    敌人.施法消耗 = 模板.施法消耗, 敌人.施法速度 = 模板.施法速度, 敌人.施法威力 = 模板.施法威力;
    敌人.异常抵抗 = 模板.异常抵抗, 敌人.异常命中 = 模板.异常命中;
    for (const 功法数据* 核心 : 模板.装配功法) {
        敌人.已装配功法.push_back(std::make_shared<功法实例>(核心));
        敌人.施法威力 += 核心->施法威力[0];
        敌人.护体值 += 核心->护体值[0];
        for (const auto& 附加 : 核心->附加属性)
            敌人.触发buff效果(附加.属性名称, 附加.属性值[0]);
    }
    for (const 功法数据* 术法 : 模板.装配术法)
        敌人.已装配术法.push_back(std::make_shared<功法实例>(术法));
    for (const 法宝数据* 法宝 : 模板.装配法宝) {
        auto 物品 = std::make_unique<物品实例>(法宝);
        物品->境界 = 模板.境界;
        const auto& 加成 = 法宝->附加属性[模板.境界 - 1];
        敌人.改变属性(加成.属性, 加成.数值);
        敌人.已装配法宝.push_back(物品.get());
        敌人.自有法宝.push_back(std::move(物品));
    }
}

// The player of the duel: a young sword cultivator with the shipped sword techniques.
void 准备玩家(玩家数据& 玩家) {
    玩家.姓名 = "韩立";
    玩家.等级 = 4, 玩家.境界 = 1, 玩家.灵根 = 20;
    玩家.气血上限 = 玩家.当前气血 = 600;
    玩家.法力上限 = 玩家.当前法力 = 400;
    玩家.神识上限 = 玩家.当前神识 = 5;
    玩家.体魄 = 2, 玩家.遁速 = 150, 玩家.施法速度 = 150, 玩家.悟性 = 5;
    玩家.施法消耗 = 100, 玩家.施法威力 = 120, 玩家.异常命中 = 60, 玩家.异常抵抗 = 20;
    玩家.已装配功法.push_back(std::make_shared<功法实例>(功法("剑心诀")));
    for (const char* 名称 : {"剑气诀", "剑光分化", "火球术", "金刚符"}) {
        玩家.已装配术法.push_back(std::make_shared<功法实例>(功法(名称)));
    }
    玩家.玩家法宝袋.push_back(
        std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据("青锋剑")));
}

// A turn as the battle controller plays the enemy's: a random spell that is ready and
// affordable, then the end of the turn.
void 行动(战斗人物属性& 人物) {
    auto 候选 = 人物.已装配术法;
    while (!候选.empty()) {
        const int 序号 = engine::random::range(0, static_cast<int>(候选.size()));
        功法实例& 术法 = *候选[序号];
        if (术法.剩余冷却回合 == 0 && 人物.施法检测(术法)) {
            人物.施法(术法);
            break;
        }
        候选.erase(候选.begin() + 序号);
    }
    人物.回合结束();
}

struct 战报 {
    std::vector<std::string> 日志;
    std::string 结束文本;
    int 玩家气血 = 0, 敌人气血 = 0;
};

战报 对决(std::uint64_t 种子) {
    engine::random::seed(种子);
    战斗管理器 管理器;
    战斗人物属性 节点敌人{"敌人_散修"};
    按模板装备(节点敌人, *物品数据管理器::实例().定义().查找<敌人模板>("散修·挑战"));
    玩家数据 玩家;
    准备玩家(玩家);

    战斗人物属性 玩家方{"玩家"}, 敌人方{"敌人"};
    管理器.绑定人物(玩家方, 敌人方);
    玩家方.初始化();
    敌人方.初始化();
    玩家方.载入玩家数据(玩家);
    敌人方.载入敌人数据(节点敌人);
    管理器.计算出手进度条();
    玩家方.战斗开场();
    敌人方.战斗开场();
    管理器.时间能否流逝 = true;

    constexpr float 帧 = 1.0f / 30.0f;
    while (!管理器.结束战斗 && 管理器.战斗开始时间 < 600.0f) {
        管理器.战斗开始时间 += 帧;
        for (战斗人物属性* 一方 : {&玩家方, &敌人方})
            一方->当前进度 += 帧 * (一方->施法速度 + 一方->悟性);
        for (战斗人物属性* 一方 : {&玩家方, &敌人方}) {
            if (管理器.结束战斗 || 一方->当前进度 < static_cast<float>(管理器.出手进度条)) continue;
            一方->能否施法 ? 行动(*一方) : 一方->回合结束();
        }
        for (战斗人物属性* 一方 : {&玩家方, &敌人方}) {
            for (战斗法宝格子* 格子 : 一方->法宝格子组)
                格子->推进(帧);
        }
    }
    return {管理器.日志文本, 管理器.结束文本, 玩家方.当前气血, 敌人方.当前气血};
}

TEST(DuelTest, TwoLoadedCombatantsFightToTheEndWithAReadableLog) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    const 战报 报 = 对决(7);
    if (std::getenv("XUANMING_TEST_LOG")) {
        for (const auto& 行 : 报.日志)
            std::cout << 行 << "\n";
        std::cout << 报.结束文本 << "\n";
    }

    ASSERT_FALSE(报.结束文本.empty()) << "the battle did not end within ten minutes";
    EXPECT_TRUE(报.玩家气血 == 0 || 报.敌人气血 == 0);
    EXPECT_EQ(报.结束文本, 报.敌人气血 == 0 ? "战斗胜利!" : "战斗失败,击杀者为散修");
    const std::regex 时间前缀(R"(^\[\d+\.\d\]<color=#87CEFA>)");
    for (const auto& 行 : 报.日志)
        EXPECT_TRUE(std::regex_search(行, 时间前缀)) << 行;
    const auto 有 = [&](const std::string& 片段) {
        return std::ranges::any_of(
            报.日志, [&](const auto& 行) { return 行.find(片段) != std::string::npos; });
    };
    EXPECT_TRUE(有("<color=#87CEFA>韩立</color>释放「<color=blue>"));
    EXPECT_TRUE(有("<color=#87CEFA>散修</color>释放「<color=blue>"));
    EXPECT_TRUE(有("<color=#87CEFA>韩立</color>的<color=green>青锋剑</color>释放"));

    // The same seed plays the same battle.
    EXPECT_EQ(对决(7).日志, 报.日志);
}

}  // namespace
