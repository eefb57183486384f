/*
 * Runs the title scene's sign-in gate in a headless App, from a configuration file to the arrival
 * in scene 1. Each test hands 启动 a configuration, which picks the entry (platform A, platform B or
 * the plain one) and the simulated answers, then invokes buttons by name and steps frames until
 * the scene switch is over. The account file outlives an App, so a test can start twice and see
 * what the first start left behind. Log lines are captured for the whole test and show why an
 * entry was refused.
 */
#include "meta/sign_in_gate.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/button.h"
#include "player/save_system.h"
#include "services/simulated_platforms.h"
#include "shell/scene_switcher.h"

namespace {

class 登录门测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
        // The save path is shared by the whole process, so the earlier one is kept here and put
        // back in TearDown.
        原存档路径 = 存档系统::存档路径();
        存档系统::设置存档路径(
            engine::paths::join(engine::paths::persistent_data(), "gate-save.json"));
        engine::files::remove(services::SimulatedAccountPlatform::account_file());
    }
    void TearDown() override {
        // The App goes first, before the files it works with. The save is deleted while the test's
        // own path is still set; after the path is restored the call would act on the earlier
        // save.
        app.reset();
        engine::files::remove(配置文件());
        engine::files::remove(services::SimulatedAccountPlatform::account_file());
        存档系统::删除存档();
        存档系统::设置存档路径(原存档路径);
    }

    static std::string 配置文件() {
        return engine::paths::join(engine::paths::persistent_data(), "config.json");
    }

    // The title scene with the gate and stand-in answers of the given configuration.
    void 启动(const std::string& 配置) {
        // This file is the only way the configuration reaches the gate, so it is written before
        // the App and scene 0 are built.
        engine::files::write_text(配置文件(), 配置);
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        register_scenes(*app);
        ASSERT_TRUE(app->scenes().load_now(0));
        帧(3);
    }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i)
            app->step(app->fixed_delta());
    }

    // Invokes the first active button of that name, looking under the kept root before the scene's
    // own tree. The click handler is called directly, with no pointer input, and a missing or
    // inactive button fails the test.
    void 点(const std::string& 名称) {
        for (auto* b : app->kept_root().find_all_in_children<engine::Button>())
            if (b->name() == 名称 && b->active_in_hierarchy()) return b->on_click.invoke();
        for (auto* b : app->scene_root().find_all_in_children<engine::Button>())
            if (b->name() == 名称 && b->active_in_hierarchy()) return b->on_click.invoke();
        FAIL() << "no button " << 名称;
    }

    // Both conditions are needed, because scene 1 can already be active while the switch is still
    // running.
    bool 到了洞府(int 最多帧 = 300) {
        for (int i = 0; i < 最多帧; ++i) {
            帧();
            if (app->scenes().active_index() == 1 && !场景切换管理器::Instance()->切换中())
                return true;
        }
        return false;
    }

    // Looked up again on each call, since a new App or a scene load replaces the node and an old
    // pointer would dangle.
    防沉迷登录* 平台B门() { return app->scene_root().find_in_children<防沉迷登录>(); }

    std::unique_ptr<engine::App> app;
    engine::log::Capture 日志;
    std::string 原存档路径;
};

TEST_F(登录门测试, 平台B通过认证后进入洞府) {
    启动(R"({"登录方式": "平台B", "模拟": {"安卓设备": true}})");
    ASSERT_NE(平台B门(), nullptr);
    EXPECT_EQ(平台B门()->当前防沉迷状态, 防沉迷状态::等待回调中);
    点("进入游戏按钮");
    EXPECT_EQ(app->scenes().active_index(), 0);
    EXPECT_EQ(日志.texts(engine::log::Level::info).back(), "请先完成防沉迷验证");
    点("认证继续按钮");
    EXPECT_EQ(平台B门()->当前防沉迷状态, 防沉迷状态::已通过);
    点("进入游戏按钮");
    点("进入游戏按钮");  // a second tap is not a second way in
    EXPECT_TRUE(到了洞府());
    EXPECT_TRUE(engine::files::exists(存档系统::存档路径()));
}

TEST_F(登录门测试, 平台B的失败与非安卓设备都进不去) {
    struct 例 {
        const char* 配置;
        防沉迷状态 状态;
        const char* 日志;
    };
    for (const 例& e :
         {例{R"({"登录方式": "平台B", "模拟": {"安卓设备": true, "实名认证": "失败"}})",
             防沉迷状态::已失败, "防沉迷验证失败，请重新启动游戏"},
          例{R"({"登录方式": "平台B", "模拟": {"安卓设备": true, "实名认证": "取消"}})",
             防沉迷状态::已失败, "您取消防沉迷验证，请重新启动游戏"},
          例{R"({"登录方式": "平台B"})", 防沉迷状态::未开始, "仅支持Android设备"}}) {
        // Each row needs a start of its own, and an emptied log, so that the last warning read
        // below belongs to this row.
        app.reset();
        日志.clear();
        启动(e.配置);
        // Without 安卓设备 the check never starts, so that row has no answer to give.
        if (e.状态 != 防沉迷状态::未开始) 点("认证继续按钮");
        EXPECT_EQ(平台B门()->当前防沉迷状态, e.状态) << e.配置;
        EXPECT_EQ(日志.texts(engine::log::Level::warning).back(), e.日志);
        点("进入游戏按钮");
        EXPECT_FALSE(到了洞府(60));
    }
}

TEST_F(登录门测试, 返回键回到标题但切换中不理会) {
    启动(R"({"登录方式": "平台B", "模拟": {"安卓设备": true}})");
    点("认证继续按钮");
    // Scene 0 is active before and after this press, so the switch state, not the scene index,
    // shows that the key was taken.
    app->input().press_back();
    帧();
    EXPECT_TRUE(场景切换管理器::Instance()->切换中());
    // The switch is still running during these presses; a repeated request would show up as a
    // 场景切换进行中 warning.
    for (int i = 0; i < 10; ++i) {
        app->input().press_back();
        帧();
    }
    for (int i = 0; i < 120 && 场景切换管理器::Instance()->切换中(); ++i)
        帧();
    EXPECT_EQ(app->scenes().active_index(), 0);
    EXPECT_TRUE(日志.texts(engine::log::Level::warning).empty() ||
                日志.texts(engine::log::Level::warning).back().find("场景切换进行中") ==
                    std::string::npos)
        << "the back key during the switch asked for nothing";
}

TEST_F(登录门测试, 平台A首次登录建本地账号后进入再次启动时先做认证) {
    启动(R"({"登录方式": "平台A"})");
    点("账号登录");
    帧(2);
    EXPECT_TRUE(engine::files::exists(services::SimulatedAccountPlatform::account_file()));
    EXPECT_TRUE(到了洞府());
    const auto 全部日志 = 日志.texts(engine::log::Level::info);
    for (const auto& 行 : 全部日志)
        EXPECT_EQ(行.find("本地道友"), std::string::npos) << "no account name in the log";

    app.reset();
    // The account file of the first start is still on disk, so this start asks for the check
    // without a login button being pressed.
    启动(R"({"登录方式": "平台A", "模拟": {"实名认证": "失败"}})");
    EXPECT_FALSE(GameSDKManager::Instance().hasCheckedCompliance);
    点("认证继续按钮");
    帧(2);
    EXPECT_FALSE(engine::files::exists(services::SimulatedAccountPlatform::account_file()))
        << "a refused check signs out";
}

TEST_F(登录门测试, 平台A认证通过记下本次已认证) {
    启动(R"({"登录方式": "平台A"})");
    点("登录按钮");
    帧(2);
    点("认证继续按钮");
    帧(2);
    EXPECT_TRUE(GameSDKManager::Instance().hasCheckedCompliance);
    点("账号登录");
    EXPECT_TRUE(到了洞府());
}

TEST_F(登录门测试, 普通入口连点两次只进一次) {
    启动("{}");
    点("进入游戏");
    点("进入游戏");
    EXPECT_TRUE(到了洞府());
    // The second tap must be dropped silently, without a warning from a refused second switch.
    EXPECT_TRUE(日志.texts(engine::log::Level::warning).empty());
}

}  // namespace
