#include <gtest/gtest.h>

#include "meta/ad_rewards.h"
#include "run/realm_scene_fixture.h"
#include "shell/scene_switcher.h"

namespace {

using 幻境广告奖励测试 = 幻境场景测试;

TEST_F(幻境广告奖励测试, 立即撤离结算本轮并回到洞府且状态回满) {
    进入幻境();
    玩家().当前气血 = 1;
    广告奖励发放::发放固定奖励(5);
    EXPECT_TRUE(管理器->已结算);
    EXPECT_FALSE(管理器->失败);
    EXPECT_EQ(玩家().当前气血, 玩家().气血上限);
    // The switch takes several frames, so step until scene 1 is active, at most 120 times.
    for (int i = 0; i < 120 && app->scenes().active_index() != 1; ++i)
        帧();
    EXPECT_EQ(app->scenes().active_index(), 1);
    EXPECT_EQ(地图管理器::Instance(), nullptr);
}

TEST_F(幻境广告奖励测试, 没有幻境时立即撤离什么也不做) {
    app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
    register_scenes(*app);
    ASSERT_TRUE(app->scenes().load_now(1));
    app->step(app->fixed_delta());
    玩家().当前气血 = 1;
    广告奖励发放::发放固定奖励(5);
    EXPECT_EQ(玩家().当前气血, 1);
    EXPECT_FALSE(场景切换管理器::Instance()->切换中());
}

TEST_F(幻境广告奖励测试, 幻境中看广告得的食物留到下一次幻境) {
    进入幻境();
    广告奖励发放::发放固定奖励(1);
    ASSERT_NE(玩家().食物BUFF, nullptr);
    管理器->返回洞府(0, "常规撤离", true);
    EXPECT_NE(玩家().食物BUFF, nullptr) << "not eaten by a run that started without it";
}

}  // namespace
