// Whole runs with a battle, through the input path: the fight option opens the enemy
// panel, its fight button the battle, the spell buttons play the turns. A won battle
// opens the enemy's drop, which is looted and evacuated home; a lost one ends the run with
// only the life casket.
#include <algorithm>
#include <string>
#include <vector>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "combat/enemy_panel.h"
#include "data/enemy_template.h"
#include "engine/ui/text.h"
#include "run/enemy_state.h"
#include "run/option_actions.h"
#include "run/whole_run_fixture.h"
#include "shell/event_bus.h"

namespace {

class 战斗整局测试 : public 整局测试 {
  protected:
    // A 灵狐 of the run's difficulty stands at the piece's node; the options list it.
    敌人状况& 放一只灵狐() {
        const auto* 组 = 物品数据管理器::实例().定义().敌人组.查找("灵狐");
        EXPECT_NE(组, nullptr);
        节点类& 此处 = *管理器->当前节点;
        此处.节点敌人.push_back({&组->敌人组});
        此处.初始化敌人(管理器->地图难度);
        管理器->销毁选项();
        管理器->刷新选项();
        帧();
        return 此处.节点敌人.back();
    }
    战斗管理器& 战斗() { return *战斗管理器::实例(); }
    // Fights from the enemy panel: the fight button, the wait, then the named spell each
    // turn (a skip when it cannot go, or without a spell) until the end panel shows; then
    // its button.
    void 打到结束(const std::string& 术法) {
        按("战斗按钮");
        按("战斗按钮");  // a second tap during the wait starts nothing more
        for (int i = 0; i < 60 && UI管理器::_instance()->当前面板 !=
                                      UI管理器::_instance()->面板字典.at("战斗面板");
             ++i)
            帧();
        ASSERT_EQ(战斗().战斗序号, 序号 + 1);
        for (int i = 0; i < 60 * 300 && !战斗().结束面板显示; ++i) {
            if (战斗().玩家能否施法) {
                if (!术法.empty()) 按(术法);
                if (战斗().玩家能否施法) 按("跳过按钮");
            }
            帧();
        }
        ASSERT_TRUE(战斗().结束面板显示);
        帧();
        按("结束按钮");
    }
    int 序号 = 0;
};

TEST_F(战斗整局测试, 打败灵狐搜刮它的遗骸带着战利品撤离回家) {
    进入游戏();
    进入青岚山谷试炼();
    走到("溪畔");
    放一只灵狐();
    玩家().施法威力 = 3000;  // this cultivator wins at once
    const std::size_t 原有 = 玩家().玩家背包.size();
    int 击杀 = 0;
    const auto 计数 = 事件系统::无参回调::闭包([&] { ++击杀; });
    事件系统::订阅事件("击杀灵狐", 计数);

    按("灵狐");
    auto* 面板 = dynamic_cast<敌人详情面板逻辑*>(UI管理器::_instance()->当前面板);
    ASSERT_NE(面板, nullptr);
    EXPECT_FALSE(面板->是否袭击);
    EXPECT_EQ(面板->敌人功法->text(), "未知");
    按("探查按钮");
    EXPECT_EQ(面板->敌人气血->text().substr(0, 7), "气血:");
    序号 = 战斗().战斗序号;
    打到结束("火球术");
    事件系统::取消订阅("击杀灵狐", 计数);
    ASSERT_TRUE(战斗().战斗胜利) << 战斗().结束文本;

    EXPECT_EQ(击杀, 1);
    EXPECT_EQ(管理器->击杀数, 1);
    EXPECT_TRUE(管理器->当前节点->节点敌人.empty());
    // The drop opens in the container panel.
    ASSERT_EQ(UI管理器::_instance()->当前面板, &容器面板());
    容器类& 遗骸 = *容器面板().当前容器;
    EXPECT_EQ(容器面板().当前容器名称->text(), "妖兽遗骸");
    EXPECT_EQ(管理器->搜刮数, 1);  // opened at once: its one search
    for (int i = 0; i < 60 * 60 && !遗骸.未揭示物品组.empty(); ++i)
        帧();
    ASSERT_FALSE(遗骸.容器内物品().empty());
    const std::string 战利品 = 遗骸.容器内物品().front()->数据->物品名;
    拖到(遗骸, *遗骸.容器内物品().front(), *容器面板().玩家背包);
    ASSERT_EQ(玩家().玩家背包.size(), 原有 + 1);
    按("关闭按钮");

    按("倒计时撤离");
    按("撤离按钮");
    等到场景(1);
    EXPECT_TRUE(std::ranges::any_of(玩家().玩家背包,
                                    [&](const auto& p) { return p->数据->物品名 == 战利品; }));
    EXPECT_EQ(玩家().累积成功撤离, 1);
    EXPECT_EQ(玩家().累积搜刮数, 1);
}

// The node's enemy mark (from a probe next door) stays while an enemy is left on it.
TEST_F(战斗整局测试, 两只一样的灵狐打败哪只走哪只_最后一只倒下标识才撤去) {
    进入游戏();
    进入青岚山谷试炼();
    走到("溪畔");
    const 地图敌人* 第一只 = &*放一只灵狐().敌人属性;
    敌人状况& 第二只 = 放一只灵狐();
    ASSERT_TRUE(管理器->当前节点->节点敌人.front() == 第二只);  // equal, yet two enemies
    节点类& 溪畔 = *管理器->当前节点;
    ASSERT_FALSE(溪畔.可前往节点组.empty());
    探查敌人情况(*溪畔.可前往节点组.front());
    const auto 有标识 = [&] {
        const engine::Node* 标识 = 溪畔.find("敌人标识");
        return 标识 && !标识->destroy_pending();
    };
    ASSERT_TRUE(有标识());
    玩家().施法威力 = 3000;
    管理器->打开敌人面板(第二只, false);
    帧();
    序号 = 战斗().战斗序号;
    打到结束("火球术");
    ASSERT_TRUE(战斗().战斗胜利);
    ASSERT_EQ(溪畔.节点敌人.size(), 1u);
    EXPECT_EQ(&*溪畔.节点敌人.front().敌人属性, 第一只);
    EXPECT_TRUE(有标识());

    按("关闭按钮");
    管理器->打开敌人面板(溪畔.节点敌人.front(), false);
    帧();
    序号 = 战斗().战斗序号;
    打到结束("火球术");
    ASSERT_TRUE(战斗().战斗胜利);
    EXPECT_TRUE(溪畔.节点敌人.empty());
    EXPECT_FALSE(有标识());
}

TEST_F(战斗整局测试, 败给灵狐的一局只有命匣里的东西回家) {
    进入游戏();
    进入青岚山谷试炼();
    容器类& 网格 = 搜索("储物袋");
    ASSERT_FALSE(网格.容器内物品().empty());
    const std::string 命匣物品 = 网格.容器内物品().front()->数据->物品名;
    拖到(网格, *网格.容器内物品().front(), *容器面板().玩家命匣);
    按("关闭按钮");
    放一只灵狐();
    玩家().当前气血 = 1;  // one hit ends it

    按("灵狐");
    序号 = 战斗().战斗序号;
    打到结束("");
    EXPECT_FALSE(战斗().战斗胜利);
    EXPECT_TRUE(管理器->失败);
    ASSERT_EQ(UI管理器::_instance()->当前面板, UI管理器::_instance()->面板字典.at("失败面板"));
    EXPECT_EQ(管理器->当前节点->节点敌人.size(), 1u);  // the enemy stays

    按("返回按钮");
    等到场景(1);
    ASSERT_EQ(玩家().玩家命匣.size(), 1u);
    EXPECT_EQ(玩家().玩家命匣.front()->数据->物品名, 命匣物品);
    EXPECT_TRUE(玩家().玩家背包.empty());
    EXPECT_TRUE(玩家().玩家法宝袋.empty());
    ASSERT_EQ(玩家().幻境历程.size(), 1u);
    EXPECT_EQ(玩家().幻境历程.back().结局, "败于灵狐");
}

TEST_F(战斗整局测试, 返回键不会关掉敌人面板) {
    进入游戏();
    进入青岚山谷试炼();
    管理器->打开敌人面板(放一只灵狐(), false);
    帧();
    auto* 面板 = UI管理器::_instance()->当前面板;
    ASSERT_NE(dynamic_cast<敌人详情面板逻辑*>(面板), nullptr);
    app->input().press_back();
    帧(2);
    EXPECT_EQ(UI管理器::_instance()->当前面板, 面板);
    按("离开按钮");
    EXPECT_EQ(UI管理器::_instance()->当前面板, nullptr);
}

TEST_F(战斗整局测试, 遭遇袭击只能逃离或应战探查只花一点神识) {
    进入游戏();
    进入青岚山谷试炼();
    敌人状况& 灵狐 = 放一只灵狐();
    const auto 提示 = [&] {
        engine::Widget* 字 = 部件("messageText");
        return 字 ? static_cast<engine::Text*>(字)->text() : std::string();
    };
    管理器->打开敌人面板(灵狐, true);
    帧();
    auto* 面板 = dynamic_cast<敌人详情面板逻辑*>(UI管理器::_instance()->当前面板);
    ASSERT_NE(面板, nullptr);
    EXPECT_EQ(部件("离开按钮"), nullptr);
    ASSERT_NE(部件("逃离按钮"), nullptr);
    app->input().press_back();  // an ambush is answered, not dismissed
    帧(2);
    EXPECT_EQ(UI管理器::_instance()->当前面板, 面板);

    玩家().当前神识 = 1;
    按("探查按钮");
    EXPECT_EQ(提示(), "消耗了一点神识，成功探查该敌人!");
    EXPECT_EQ(玩家().当前神识, 0);
    按("探查按钮");
    EXPECT_EQ(提示(), "神识不足");
    玩家().当前神识 = 3;
    按("探查按钮");
    EXPECT_EQ(提示(), "该敌人已探查过");
    EXPECT_EQ(玩家().当前神识, 3);

    玩家().遁速 = 10000;
    按("逃离按钮");
    EXPECT_EQ(提示(), "成功逃离");
    EXPECT_EQ(UI管理器::_instance()->当前面板, nullptr);
    EXPECT_EQ(管理器->当前节点->节点敌人.size(), 1u);
}

}  // namespace
