#pragma once
// The whole game on the headless app with the shipped content, played through the input
// path: the title's enter button, the home buttons, the realm-selection panel, taps on
// map nodes and options, drags between grids, the virtual clock for reveals and countdowns.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/world/camera.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "run/camera_controller.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/realm_choice.h"
#include "run/run_controller.h"
#include "shell/ui_manager.h"
#include "support/test_paths.h"

class 整局测试 : public ::testing::Test {
  protected:
    static constexpr float 帧长 = 1.0f / 60;

    void SetUp() override {
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
        // A cultivator ready for a run: a technique equipped, a few things in the backpack.
        std::filesystem::copy_file(fixtures_folder() + "/saves/run_ready.json",
                                   存档系统::存档路径(),
                                   std::filesystem::copy_options::overwrite_existing);
        engine::random::seed(7);
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        register_scenes(*app);
        ASSERT_TRUE(app->scenes().load_now(0));
        帧(5);
    }
    void TearDown() override {
        app.reset();
        幻境选择::当前() = {};
    }

    void 帧(int n = 1, float dt = 帧长) {
        for (int i = 0; i < n; ++i)
            app->step(dt);
    }
    int 场景() const { return app->scenes().active_index(); }
    void 等到场景(int 序号) {
        for (int i = 0; i < 600 && 场景() != 序号; ++i)
            帧();
        帧(30);  // the fade lifts
        ASSERT_EQ(场景(), 序号);
    }

    // The front-most shown widget of that name, in the scene or the kept objects.
    engine::Widget* 部件(const std::string& 名称) {
        engine::Widget* 结果 = nullptr;
        auto 找 = [&](auto& 自己, engine::Node& 节点) -> void {
            if (!节点.active_in_hierarchy()) return;
            if (auto* w = dynamic_cast<engine::Widget*>(&节点); w && 节点.name() == 名称) 结果 = w;
            for (std::size_t i = 0; i < 节点.child_count(); ++i)
                自己(自己, 节点.child(i));
        };
        找(找, app->scene_root());
        找(找, app->kept_root());
        return 结果;
    }
    // Taps a widget by name where it shows, as a player would.
    void 按(const std::string& 名称) {
        engine::Widget* w = 部件(名称);
        ASSERT_NE(w, nullptr) << "nothing named " << 名称 << " is shown";
        app->input().tap(w->screen_rect().center());
        帧(3);
    }

    void 进入游戏() {
        按("进入游戏");
        等到场景(1);
        if (auto* 界面 = UI管理器::_instance(); 界面 && 界面->当前面板) 按("关闭按钮");
    }
    void 进入青岚山谷试炼() {
        按("地图面板按钮");
        按("青岚山谷");
        按("试炼按钮");
        按("进入幻境按钮");
        等到场景(2);
        管理器 = 地图管理器::Instance();
        ASSERT_NE(管理器, nullptr);
    }

    节点类& 节点(const std::string& 名称) {
        auto* 点 = dynamic_cast<节点类*>(管理器->当前场景->find(名称));
        EXPECT_NE(点, nullptr) << 名称;
        return *点;
    }
    // Moves the piece to a neighbour; an ambush's panel is closed again.
    void 走到(const std::string& 名称) {
        节点类& 目标 = 节点(名称);
        相机控制器::Instance()->移动到(目标.world_position());
        帧();
        app->input().tap(engine::Camera::main()->world_to_screen(目标.world_position()));
        帧(2);
        for (int i = 0; i < 1200 && !管理器->等待点击(); ++i)
            帧();
        关闭意外面板();
        ASSERT_EQ(管理器->当前节点, &目标);
    }
    void 关闭意外面板() {
        if (auto* 界面 = UI管理器::_instance(); 界面 && 界面->当前面板) 界面->关闭面板();
        帧();
    }

    容器面板逻辑& 容器面板() {
        auto* 面板 = dynamic_cast<容器面板逻辑*>(UI管理器::_instance()->面板字典.at("容器面板"));
        return *面板;
    }
    // Searches a container of the current node and waits out every reveal.
    容器类& 搜索(const std::string& 容器名称) {
        按(容器名称);
        if (UI管理器::_instance()->当前面板 != &容器面板()) {  // ambushed on the search
            关闭意外面板();
            按(容器名称);
        }
        容器类& 网格 = *容器面板().当前容器;
        for (int i = 0; i < 60 * 60 && !网格.未揭示物品组.empty(); ++i)
            帧();
        帧(2);
        EXPECT_TRUE(网格.未揭示物品组.empty());
        return 网格;
    }
    // Drags an item of one grid onto the first free place of another through press, move
    // and release.
    void 拖到(容器类& 来源, 物品实例& 物品, 容器类& 目标) {
        for (int 行 = 0; 行 < 目标.行数(); ++行)
            for (int 列 = 0; 列 < 目标.列数(); ++列)
                if (目标.检查是否可放置(行, 列, 物品)) return 拖到(来源, 物品, 目标, 行, 列);
        ADD_FAILURE() << 物品.数据->物品名 << " finds no room";
    }
    void 拖到(容器类& 来源, 物品实例& 物品, 容器类& 目标, int 行, int 列) {
        物品逻辑* 图 = 来源.图标(物品);
        ASSERT_NE(图, nullptr);
        const engine::Vec2 起点 = 图->screen_rect().center();
        // The footprint starts at the cell under the finger.
        const engine::Vec2 终点 = 目标.格子控件(行, 列)->screen_rect().center();
        app->input().mouse_press(起点);
        帧();
        app->input().mouse_move(起点 + engine::Vec2{30, 30});
        帧(2);
        app->input().mouse_move(终点);
        帧(2);
        app->input().mouse_release(终点);
        帧(2);
    }

    玩家数据& 玩家() { return *玩家数据::Instance(); }

    std::unique_ptr<engine::App> app;
    地图管理器* 管理器 = nullptr;
};
