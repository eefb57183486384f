/*
 * Drives scene switches through a real App, one frame at a time, and checks what can be seen after
 * each frame. The fixture registers two scenes, loads scene 0, adds the switcher and steps once,
 * so each test begins with an idle switcher. A test then calls 切换场景 and moves time only with
 * app.step, which makes the results a matter of counting frames. The captured log shows which
 * requests were refused and why.
 */
#include "shell/scene_switcher.h"

#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/world/animator.h"
#include "shell/fade_cover.h"
#include "shell/shell_fixtures.h"
#include "shell/shell_types.h"

namespace {

using engine::log::Level;

// Steps of 1/8 s are exact in binary, so the waits end on known frames.
constexpr float 步长 = 0.125f;

// Two scenes, each a full-screen button that counts its clicks, and the switcher.
class 场景切换测试 : public ::testing::Test {
  protected:
    // The switcher is added under the scene root but has moved to the kept root by the end of
    // SetUp, which is why 切换 stays valid when a test loads another scene.
    void SetUp() override {
        注册外壳布局类型();
        for (const char* 名称 : {"甲场景", "乙场景"})
            app.scenes().add(名称, [this](engine::Node& root) { 搭建(root); });
        app.scenes().load_now(0);
        切换 = &app.scene_root().add_child<场景切换管理器>(夹具布局("cover.json"));
        app.step(步长);
    }

    // Runs again for each scene that is loaded, so the buttons of both scenes count into the same
    // 点击次数.
    void 搭建(engine::Node& root) {
        root.add_child<engine::EventSystem>();
        auto& 画布 = root.add_child<engine::Canvas>("画布");
        画布.fill_parent();
        auto& 按钮 = 画布.add_child<engine::Button>("按钮");
        按钮.fill_parent();
        按钮.on_click.add_listener([this] { ++点击次数; });
    }

    // Takes two frames, 0.25 s. That is less than the 0.5 s fade in, so a tap made right after
    // 切换场景 lands while the cover is still darkening.
    void 点击屏幕中央() {
        app.input().tap(engine::Vec2{270, 480});
        app.step(步长);
        app.step(步长);
    }

    // Looks the cover up afresh on each call and gives null once it is gone, so the tests can use
    // it to ask whether a cover exists.
    engine::Node* 过渡层() { return app.kept_root().find("过渡动画专用Canvas"); }

    // Declared before app, so it is built first and destroyed last and outlives everything app
    // tears down.
    engine::log::Capture 日志;
    engine::App app;
    场景切换管理器* 切换 = nullptr;
    int 点击次数 = 0;
};

TEST_F(场景切换测试, 淡入后加载再淡出最后清理) {
    EXPECT_EQ(场景切换管理器::Instance(), 切换);
    EXPECT_EQ(切换->parent(), &app.kept_root()) << "the switcher outlives every scene";
    切换->切换场景(1);
    auto* 层 = dynamic_cast<engine::Canvas*>(过渡层());
    ASSERT_NE(层, nullptr);
    EXPECT_EQ(层->sort_order(), 1000);
    auto* 黑屏 = dynamic_cast<动画控制脚本*>(层->find("当前过渡动画"));
    ASSERT_NE(黑屏, nullptr);
    ASSERT_NE(黑屏->anim, nullptr);
    EXPECT_EQ(黑屏->anim->current_clip(), "变暗");

    for (int 帧 = 1; 帧 <= 4; ++帧)
        app.step(步长);  // 0.5 s: the cover is black
    EXPECT_FLOAT_EQ(黑屏->alpha(), 1.0f);
    EXPECT_EQ(app.scenes().active_index(), 0) << "the load was asked for, it comes next frame";
    app.step(步长);
    EXPECT_EQ(app.scenes().active_index(), 1);
    EXPECT_EQ(黑屏->anim->current_clip(), "变亮") << "淡出 fires once the scene is there";
    // Frame 5 did the load, so frames 6 to 8 are only 0.375 s of the fade out and the cover must
    // still exist.
    for (int 帧 = 6; 帧 <= 8; ++帧)
        app.step(步长);
    ASSERT_NE(过渡层(), nullptr) << "the cover stays for the whole fade out";
    // Frame 9 removes the cover. 层 and 黑屏 point into it and must not be used from here on.
    app.step(步长);  // 0.5 s after the load
    EXPECT_EQ(过渡层(), nullptr);
    EXPECT_EQ(切换->当前过渡动画(), nullptr);
    EXPECT_FALSE(切换->切换中());
    EXPECT_TRUE(日志.texts(Level::error).empty());
}

TEST_F(场景切换测试, 黑屏挡住切换中的点击) {
    // The first tap proves that the button can be reached without a cover. Otherwise the unchanged
    // count below would prove nothing.
    点击屏幕中央();
    ASSERT_EQ(点击次数, 1);
    切换->切换场景(1);
    点击屏幕中央();
    EXPECT_EQ(点击次数, 1) << "the cover took the tap";
}

TEST_F(场景切换测试, 切换进行中再次切换被忽略) {
    切换->切换场景(1);
    app.step(步长);
    切换->切换场景(0);
    EXPECT_EQ(日志.texts(Level::warning),
              std::vector<std::string>{"场景切换进行中，已忽略切换到场景0的请求"});
    // 20 frames are 2.5 s, well past the 9 frames a whole switch takes, so a wrongly queued second
    // request would have time to show.
    for (int 帧 = 0; 帧 < 20; ++帧)
        app.step(步长);
    EXPECT_EQ(app.scenes().active_index(), 1);
    EXPECT_EQ(过渡层(), nullptr);

    切换->切换场景(0);  // a new request once the switch is over is taken
    for (int 帧 = 0; 帧 < 20; ++帧)
        app.step(步长);
    EXPECT_EQ(app.scenes().active_index(), 0);
}

TEST_F(场景切换测试, 无效的场景ID不切换) {
    // With scenes 0 and 1 registered, these are the nearest invalid values on either side.
    for (int 场景ID : {-1, 2}) {
        日志.clear();
        切换->切换场景(场景ID);
        EXPECT_EQ(日志.texts(Level::error),
                  std::vector<std::string>{"无效的场景ID: " + std::to_string(场景ID)});
        EXPECT_FALSE(切换->切换中());
        EXPECT_EQ(过渡层(), nullptr);
    }
    for (int 帧 = 0; 帧 < 20; ++帧)
        app.step(步长);
    EXPECT_EQ(app.scenes().active_index(), 0);
}

TEST_F(场景切换测试, 黑屏不可用时报错且不加载场景) {
    struct 例 {
        std::string 黑屏;
        std::string 错误;
    } 表[] = {{"", "请在场景切换管理器中赋值黑屏预制体！"},
              {夹具布局("cover_without_driver.json"), "黑屏预制体上未找到动画控制脚本！"}};
    for (const auto& e : 表) {
        日志.clear();
        // Both rounds use the same switcher, so the second also proves that a failed attempt does
        // not block the next request.
        切换->黑屏预制体 = e.黑屏;
        切换->切换场景(1);
        app.step(步长);
        EXPECT_EQ(日志.texts(Level::error), std::vector<std::string>{e.错误});
        EXPECT_EQ(过渡层(), nullptr) << "what the attempt made is released";
        EXPECT_FALSE(切换->切换中());
        for (int 帧 = 0; 帧 < 20; ++帧)
            app.step(步长);
        EXPECT_EQ(app.scenes().active_index(), 0);
    }
}

TEST_F(场景切换测试, 再次进入场景时的副本自行销毁) {
    切换->切换场景(1);
    for (int 帧 = 0; 帧 < 20; ++帧)
        app.step(步长);
    // Stands in for a scene that contains its own switcher and is entered while the first one
    // lives on.
    app.scene_root().add_child<场景切换管理器>(夹具布局("cover.json"));
    app.step(步长);
    EXPECT_EQ(场景切换管理器::Instance(), 切换);
    EXPECT_EQ(app.scene_root().find("场景切换管理器"), nullptr);
}

// The process-wide switcher is only deleted with the App, but however it goes it leaves
// no registration behind.
TEST_F(场景切换测试, 脱离后丢弃的切换器不留注册) {
    // detach hands over ownership and reset deletes the switcher at once. 切换 dangles afterwards,
    // so only Instance() is checked.
    切换->detach().reset();
    EXPECT_EQ(场景切换管理器::Instance(), nullptr);
}

}  // namespace
