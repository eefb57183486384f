#pragma once
// The realm scene on the headless app with the shipped content: a run of the first open
// realm, stepped by a fixed frame, with taps on nodes through the input path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/random.h"
#include "engine/world/camera.h"
#include "player/player_state.h"
#include "run/camera_controller.h"
#include "run/map_node.h"
#include "run/map_script.h"
#include "run/realm_choice.h"
#include "run/run_controller.h"

class 幻境场景测试 : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(物品数据管理器::实例().初始化().empty()); }
    void TearDown() override {
        app.reset();
        幻境选择::当前() = {};
    }

    // Builds the realm scene for a realm and difficulty (the first open realm by default).
    // 准备 sets the player up before the run starts.
    void 进入幻境(const 幻境数据* 副本 = nullptr, int 难度 = 0, std::uint64_t 种子 = 1,
                  const std::function<void(玩家数据&)>& 准备 = {}) {
        engine::random::seed(种子);
        幻境选择::当前() = {副本, 副本 ? 难度 : -1};
        app.reset();  // the App being run is the last one made that still lives
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        register_scenes(*app);
        ASSERT_TRUE(app->scenes().load_now(2));
        if (准备) 准备(*玩家数据::Instance());
        for (int i = 0; i < 4; ++i)
            帧();
        管理器 = 地图管理器::Instance();
        ASSERT_NE(管理器, nullptr);
        ASSERT_NE(管理器->当前节点, nullptr);
    }

    void 帧(float dt = 1.0f / 60) { app->step(dt); }

    // Taps a node where it shows on screen (the camera is scrolled to it first).
    void 点击节点(节点类& 节点) {
        auto* 相机 = engine::Camera::main();
        相机控制器::Instance()->移动到(节点.world_position());
        app->input().tap(相机->world_to_screen(节点.world_position()));
        帧();
        帧();
    }

    // Steps until the piece stands still again.
    void 等到停下(int 最多帧 = 1200) {
        for (int i = 0; i < 最多帧 && !管理器->等待点击(); ++i)
            帧();
    }

    玩家数据& 玩家() { return *玩家数据::Instance(); }

    std::unique_ptr<engine::App> app;
    地图管理器* 管理器 = nullptr;
};
