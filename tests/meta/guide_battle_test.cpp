// The enemy's two hints of the guided first life: they wait for the first enemy met, show
// on its panel and in its battle, and end the guide once the battle is over.
#include <algorithm>
#include <string>

#include "combat/battle_manager.h"
#include "data/content_table.h"
#include "data/enemy_template.h"
#include "meta/guide.h"
#include "meta/guide_steps.h"
#include "run/enemy_state.h"
#include "run/whole_run_fixture.h"

namespace {

class 引导战斗测试 : public 整局测试 {
  protected:
    std::string 当前提示() const {
        auto* 引导 = 新手引导::Instance();
        return 引导 && 引导->当前步骤() ? 引导->当前步骤()->id : "";
    }
    std::string 光晕() const {
        auto* 引导 = 新手引导::Instance();
        return 引导 && 引导->高亮控件() ? 引导->高亮控件()->name() : "";
    }
};

TEST_F(引导战斗测试, 初遇敌人时提示探查战斗逃离斗法时提示术法打完引导便结束) {
    进入游戏();
    // A guided save that has done everything but meet an enemy.
    玩家().新手引导中 = true;
    玩家().已完成引导.clear();
    for (const 引导步骤& 步 : 内容表<引导表>::实例().步骤)
        if (步.id != "遇敌" && 步.id != "斗法") 玩家().已完成引导.push_back(步.id);
    进入青岚山谷试炼();
    走到("溪畔");
    帧(10);
    EXPECT_EQ(当前提示(), "") << "no enemy yet: nothing to say";

    const auto* 组 = 物品数据管理器::实例().定义().敌人组.查找("灵狐");
    ASSERT_NE(组, nullptr);
    管理器->当前节点->节点敌人.push_back({&组->敌人组});
    管理器->当前节点->初始化敌人(管理器->地图难度);
    管理器->销毁选项();
    管理器->刷新选项();
    帧();
    玩家().施法威力 = 3000;  // this cultivator wins at once
    按("灵狐");
    帧(2);
    EXPECT_EQ(当前提示(), "遇敌");
    EXPECT_EQ(光晕(), "战斗按钮");
    按("战斗按钮");
    for (int i = 0; i < 120 && 当前提示() != "斗法"; ++i)
        帧();
    EXPECT_EQ(当前提示(), "斗法");
    EXPECT_EQ(光晕(), "术法栏");
    auto& 战斗 = *战斗管理器::实例();
    for (int i = 0; i < 60 * 300 && !战斗.结束面板显示; ++i) {
        if (战斗.玩家能否施法) 按("跳过按钮");
        帧();
    }
    ASSERT_TRUE(战斗.结束面板显示);
    帧();
    按("结束按钮");
    帧(30);
    EXPECT_EQ(当前提示(), "");
    EXPECT_FALSE(玩家().新手引导中) << "every step done: the guide is over";
}

}  // namespace
