#pragma once
// The home storage screen in a headless App: a scene with the panel manager offering the
// storage panel, an event system, the audio manager and a registered player, driven by
// scripted mouse input on a 1080 × 1920 screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/stored_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/interaction_controller.h"
#include "inventory/inventory_test_support.h"
#include "inventory/inventory_types.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "inventory/warehouse_page_button.h"
#include "shell/audio_manager.h"
#include "shell/shell_types.h"
#include "shell/ui_manager.h"

class 储物界面测试 : public ::testing::Test {
  protected:
    static constexpr float 帧长 = 1.0f / 60;

    void SetUp() override {
        注册外壳布局类型();
        注册库存布局类型();
        玩家->背包宽高 = {{5, 5}};
        玩家->命匣宽高 = {{2, 2}};
        玩家->法宝栏宽高 = {{3, 1}};
        设置文件 =
            engine::paths::join(engine::paths::persistent_data(), "storage-screen-settings.json");
        engine::files::remove(设置文件);
        设置 = std::make_unique<engine::StoredSettings>(设置文件);
        auto 后端 = std::make_unique<engine::HeadlessBackend>(engine::Vec2{1080, 1920});
        录音 = &后端->recorder();
        app = std::make_unique<engine::App>(std::move(后端));
        // The home scene has build index 1, as the storage panel expects at home; index 2
        // is a realm run, where the same panel is the run's container panel.
        app->scenes().add("标题", [](engine::Node&) {});
        app->scenes().add("洞府", [this](engine::Node& 根) { 搭建(根); });
        app->scenes().add("幻境", [this](engine::Node& 根) { 搭建(根); });
        app->scenes().load_now(场景序号);
        帧();
        面板 = dynamic_cast<容器面板逻辑*>(管理器->面板字典.at("容器面板"));
        ASSERT_NE(面板, nullptr);
    }

    void TearDown() override { app.reset(); }

    void 搭建(engine::Node& 根) {
        根.add_child<engine::EventSystem>();
        根.add_child<音频管理器>(设置.get());
        auto& 画布 = 根.add_child<engine::Canvas>("画布");
        面板层 = &画布.add_child<engine::Widget>("面板层");
        消息层 = &画布.add_child<engine::Widget>("消息层");
        面板层->fill_parent();
        消息层->fill_parent();
        管理器 = &根.add_child<UI管理器>(UI管理器::场景设置{
            面板层, 消息层, nullptr, "ui/toast.json", {"ui/inventory/container_panel.json"}});
    }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i)
            app->step(帧长);
    }
    engine::Input& 输入() { return app->input(); }

    // Opens the panel on the first warehouse page.
    void 打开仓库() {
        管理器->打开面板("容器面板");
        面板->显示(&玩家->一号仓库, 6, 20, "仓库");
        帧();
    }

    容器类& 仓库() { return *面板->当前容器; }
    容器类& 背包() { return *面板->玩家背包; }
    交互控制管理器& 控制器() { return *面板->控制器; }

    engine::Vec2 图标中心(容器类& 网格, const 物品实例& 物品) {
        物品逻辑* 图 = 网格.图标(物品);
        EXPECT_NE(图, nullptr) << 物品.数据->物品名 << " is not drawn";
        return 图 ? 图->screen_rect().center() : engine::Vec2{};
    }
    engine::Vec2 格中心(容器类& 网格, int 行, int 列) {
        return 网格.格子控件(行, 列)->screen_rect().center();
    }
    engine::Vec2 中心(engine::Widget& 部件) { return 部件.screen_rect().center(); }

    void 按下(engine::Vec2 p) {
        输入().mouse_press(p);
        帧();
    }
    void 移到(engine::Vec2 p, int 帧数 = 2) {
        输入().mouse_move(p);
        帧(帧数);
    }
    void 松开(engine::Vec2 p) {
        输入().mouse_release(p);
        帧(2);
    }
    void 点击(engine::Vec2 p) {
        按下(p);
        松开(p);
    }

    物品实例& 放入(物品列表& 列表, const 物品数据& 定义, int 行, int 列, bool 揭示 = true) {
        列表.push_back(新物品(定义, 行, 列, 揭示));
        return *列表.back();
    }

    int 场景序号 = 1;  // set before SetUp to open the panel in a run (2)
    测试玩家 玩家;
    测试定义 定义;
    std::string 设置文件;
    std::unique_ptr<engine::StoredSettings> 设置;
    std::unique_ptr<engine::App> app;
    engine::RecordingAudio* 录音 = nullptr;
    engine::Widget* 面板层 = nullptr;
    engine::Widget* 消息层 = nullptr;
    UI管理器* 管理器 = nullptr;
    容器面板逻辑* 面板 = nullptr;
};
