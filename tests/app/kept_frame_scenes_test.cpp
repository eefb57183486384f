// The game's own busiest screens, frame after frame on the software renderer: each frame
// painted only where it changed must be exactly that frame painted whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/battle_demo.h"
#include "app/scenes.h"
#include "combat/battle_manager.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/sdl/draw_list_renderer.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/window_backend.h"
#include "inventory/grid_container.h"
#include "inventory/storage_buttons.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "run/container_state.h"
#include "run/realm_choice.h"

namespace {

using namespace engine;

// Steps the App `frames` frames; after every `every`th, paints the same frame again
// whole, from black, and compares. Returns the frames that came out different.
std::string frames_unlike_whole(App& app, int frames, int every) {
    auto* window = dynamic_cast<WindowBackend*>(&app.backend());
    if (!window) return "no window backend";
    std::string unlike;
    for (int f = 0; f < frames; ++f) {
        app.step(1 / 60.0f);
        if (f % every != every - 1) continue;
        const TextureRef kept = window->capture();
        window->painter().forget_frame();
        window->render(app);
        const TextureRef whole = window->capture();
        if (!kept || !whole) return "no frame read back";
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x)
                if (!(kept->pixel(x, y) == whole->pixel(x, y))) {
                    unlike += "frame " + std::to_string(f) + " at " + std::to_string(x) + ", " +
                              std::to_string(y) + "; ";
                    y = whole->height();
                    break;
                }
    }
    return unlike;
}

class KeptFrameScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty()) << "the shipped content does not load";
        auto backend = make_window_backend({.offscreen = true});
        ASSERT_NE(backend, nullptr) << "the offscreen window did not open";
        app_ = std::make_unique<App>(std::move(backend));
        register_scenes(*app_);
    }
    void TearDown() override {
        app_.reset();
        幻境选择::当前() = {};
    }
    std::unique_ptr<App> app_;
};

TEST_F(KeptFrameScenes, TheBattleUnderWay) {
    ASSERT_TRUE(build_battle_scene(app_->scene_root()));
    EXPECT_EQ(frames_unlike_whole(*app_, 240, 4), "");
}

TEST_F(KeptFrameScenes, AContainerBeingSearched) {
    app_->scenes().load_now(2);
    for (int i = 0; i < 10; ++i)
        app_->step(1 / 60.0f);
    玩家数据* 玩家 = 玩家数据::Instance();
    const 容器数据* 宝库 = 物品数据管理器::实例().定义().查找<容器数据>("宗门宝库");
    ASSERT_TRUE(玩家 && 宝库);
    玩家->搜刮速度 = 10;  // an item revealed every few frames
    容器状况 容器(*宝库);
    容器面板逻辑* 面板 = 打开容器面板();
    ASSERT_NE(面板, nullptr);
    面板->显示(&容器.容器物品, 容器.容器宽, 容器.容器高, 容器.容器名称);
    // Long enough between checks for panels to settle into backdrops again.
    EXPECT_EQ(frames_unlike_whole(*app_, 240, 48), "");
}

TEST_F(KeptFrameScenes, HomeAndTheRealmMap) {
    app_->scenes().load_now(1);
    EXPECT_EQ(frames_unlike_whole(*app_, 60, 4), "");
    app_->scenes().load_now(2);
    EXPECT_EQ(frames_unlike_whole(*app_, 120, 4), "");
}

}  // namespace
