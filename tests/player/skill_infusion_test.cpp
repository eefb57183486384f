/*
 * Drives the hold-to-infuse button for crafting disciplines through mouse input on a headless app,
 * with a stub panel in place of the crafting screen. The stub supplies the index of the shown
 * discipline and counts refreshes, while insight, level and experience are read from the player. A
 * press pays its first step at once and later steps fall due as frames run, so frame counts stand
 * for elapsed time.
 */
#include "player/skill_infusion.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "player/growth_fixture.h"

namespace {

// A crafting panel as far as the infusion button goes.
class 假技艺面板 : public engine::Widget, public 技艺灌注面板 {
  public:
    假技艺面板() : Widget("假技艺面板") {}
    int 类型 = 0;
    int 刷新次数 = 0;
    int 当前制造类型() const override { return 类型; }
    void 刷新技艺显示() override { ++刷新次数; }
};

class 技艺灌注测试 : public 成长测试 {
  protected:
    static constexpr float 帧长 = 1.0f / 64;

    void SetUp() override {
        成长测试::SetUp();
        app = std::make_unique<engine::App>(
            std::make_unique<engine::HeadlessBackend>(engine::Vec2{1080, 1920}));
        app->scenes().add("场景", [this](engine::Node& 根) {
            根.add_child<engine::EventSystem>();
            auto& 画布 = 根.add_child<engine::Canvas>("画布");
            面板 = &画布.add_child<假技艺面板>();
            面板->fill_parent();
            按钮 = &面板->add_child<真意灌注技艺>();
            engine::place_at(*按钮, 400, 800, 280, 140);
        });
        app->scenes().load_now(0);
        帧();
    }
    void TearDown() override {
        // Both raw pointers lead into the app's scene tree, so neither may be used after this.
        app.reset();
        成长测试::TearDown();
    }
    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i)
            app->step(帧长);
    }
    void 按下() {
        // The frame that follows delivers the press and pays the first step; later waits count
        // from it.
        app->input().mouse_press(按钮->screen_rect().center());
        帧();
    }
    void 松开() {
        app->input().mouse_release(按钮->screen_rect().center());
        帧();
    }

    std::unique_ptr<engine::App> app;
    假技艺面板* 面板 = nullptr;
    真意灌注技艺* 按钮 = nullptr;
};

TEST_F(技艺灌注测试, InsightBecomesExperienceOfTheShownDisciplineUntilItRunsShort) {
    ASSERT_EQ(按钮->面板, 面板);  // found among its parents
    面板->类型 = 3;
    玩家.真意值 = 25;
    按下();
    EXPECT_EQ(std::tie(玩家.真意值, 玩家.灵厨经验), std::make_tuple(15, 10));
    // 13 frames of 1/64 s make 0.203 s, just past the 0.2 s interval; 12 would stop at 0.1875 s.
    帧(13);  // 0.2 s: the second step of 10
    EXPECT_EQ(std::tie(玩家.真意值, 玩家.灵厨经验), std::make_tuple(5, 20));
    帧(12);  // 0.38 s: the third step would take 15
    EXPECT_EQ(玩家.真意值, 5);
    EXPECT_EQ(提示们.back(), "真意值不足，无法继续灌注！");
    EXPECT_FALSE(按钮->节奏.按住中());
    EXPECT_EQ(面板->刷新次数, 2);
    松开();

    提示们.clear();
    按下();
    EXPECT_EQ(提示们, std::vector<std::string>{"真意值不足，无法开始灌注！"});
    EXPECT_EQ(玩家.真意值, 5);
    松开();
}

TEST_F(技艺灌注测试, ADisciplineAtItsTopTakesNoInsight) {
    面板->类型 = 4;
    玩家.阵法等级 = 4;
    玩家.真意值 = 500;
    EXPECT_TRUE(按钮->IsMaxLevelReached());
    按下();
    帧(30);
    松开();
    EXPECT_EQ(玩家.真意值, 500);
    EXPECT_EQ(提示们, std::vector<std::string>{"已达最高技艺等级，无法继续提升！"});
    // 阵法 is still at its top here, so the answer follows the shown index.
    面板->类型 = 9;
    EXPECT_FALSE(按钮->IsMaxLevelReached());
}

TEST_F(技艺灌注测试, HoldingRaisesTheLevelAndStopsAtTheTop) {
    面板->类型 = 0;
    玩家.炼丹等级 = 3;
    // One step of 10 brings this to exactly 30000, which raises the level and leaves 0 experience.
    玩家.炼丹经验 = 29990;
    玩家.真意值 = 1000;
    按下();
    EXPECT_EQ(std::tie(玩家.炼丹等级, 玩家.炼丹经验), std::make_tuple(4, 0));
    EXPECT_EQ(提示们.back(), "技艺等级提升至4阶！");
    帧(30);
    EXPECT_EQ(玩家.真意值, 990);  // the top ends the hold without another step
    松开();
}

}  // namespace
