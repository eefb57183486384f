/*
 * Lets a test click through panels as a player would. SetUp prepares the save folder and the
 * layout types, the test then fills 玩家, and 进入洞府 builds the App and the scene; only after that do
 * the panel, text and input helpers work. 管理器 is a plain pointer to a node the scene owns, so it
 * is valid from 进入洞府 until the App goes. Each input helper passes one event to the App and steps a
 * frame so that it takes effect.
 */
#pragma once
// The player's home panels (the shipped layouts) in a headless App: the home scene's panel
// manager over a new-life player on the fixture content, with the save in a folder of the
// test's own, driven by scripted mouse input on a 1080 × 1920 screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "meta/meta_types.h"
#include "player/growth_fixture.h"
#include "player/player_types.h"
#include "player/save_system.h"
#include "shell/shell_types.h"
#include "shell/ui_manager.h"

class 洞府面板测试 : public 成长测试 {
  protected:
    // Exact in binary, so the game clock is too.
    static constexpr float 帧长 = 1.0f / 64;

    void SetUp() override {
        成长测试::SetUp();
        const auto* 测试 = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the test's name, so tests do not share a save. It is removed first
        // because a save left by an earlier run would make the player look like an old one.
        文件夹 = engine::paths::join(engine::paths::persistent_data(),
                                     std::string("home-panels-") + 测试->name());
        std::filesystem::remove_all(文件夹);
        ASSERT_TRUE(engine::files::make_dirs(文件夹));
        存档系统::设置存档路径(engine::paths::join(文件夹, "playerSave.json"));
        // Layouts create their elements by registered type, so all three groups must be known
        // before 进入洞府 loads the panel files.
        注册外壳布局类型();
        注册玩家布局类型();
        注册元功能布局类型();  // the reincarnation panel's advertisement button
    }
    void TearDown() override {
        // The App and its panels go before the base gives the toast receiver back. 管理器 must not be
        // used after this.
        app.reset();
        成长测试::TearDown();
    }

    // Builds the home scene; a new save (新存档) opens the reincarnation panel here.
    void 进入洞府() {
        app = std::make_unique<engine::App>(
            std::make_unique<engine::HeadlessBackend>(engine::Vec2{1080, 1920}));
        // An empty scene takes index 0, which puts the home scene at index 1.
        app->scenes().add("标题", [](engine::Node&) {});
        app->scenes().add("洞府", [this](engine::Node& 根) { 搭建(根); });
        app->scenes().load_now(1);
        帧();
    }

    void 搭建(engine::Node& 根) {
        根.add_child<engine::EventSystem>();
        auto& 画布 = 根.add_child<engine::Canvas>("画布");
        auto* 面板层 = &画布.add_child<engine::Widget>("面板层");
        auto* 消息层 = &画布.add_child<engine::Widget>("消息层");
        面板层->fill_parent();
        消息层->fill_parent();
        管理器 = &根.add_child<UI管理器>(
            UI管理器::场景设置{面板层,
                               消息层,
                               nullptr,
                               "ui/toast.json",
                               {"ui/panels/reincarnation.json", "ui/panels/character.json",
                                "ui/panels/technique_loadout.json", "ui/panels/settings.json"}});
    }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i)
            app->step(帧长);
    }
    template <class T = engine::Widget>
    T& 面板(const std::string& 名称) {
        // An unknown panel name throws from at; a panel of another type than T is reported by
        // name.
        auto* p = dynamic_cast<T*>(管理器->面板字典.at(名称));
        EXPECT_NE(p, nullptr) << 名称;
        return *p;
    }
    template <class T = engine::Widget>
    T& 部件(const std::string& 面板名, const std::string& 元素) {
        return *面板(面板名).bind<T>(元素);
    }
    std::string 文本(const std::string& 面板名, const std::string& 元素) {
        return 部件<engine::Text>(面板名, 元素).text();
    }
    engine::Vec2 中心(engine::Widget& w) { return w.screen_rect().center(); }
    // Press and release take a frame each, so the event system sees them as two separate events.
    void 按下(engine::Widget& w) {
        app->input().mouse_press(中心(w));
        帧();
    }
    void 松开(engine::Widget& w) {
        app->input().mouse_release(中心(w));
        帧();
    }
    // Clicks the centre of the element on the screen, so the element must be shown and reachable
    // by the pointer, unlike a direct call of its handler.
    void 点击(const std::string& 面板名, const std::string& 元素) {
        auto& w = 部件(面板名, 元素);
        按下(w);
        松开(w);
    }
    void 返回键() {
        app->input().press_back();
        帧();
    }
    // Empty when no save has been written, which lets a test tell whether an action saved.
    std::string 存档内容() {
        return engine::files::exists(存档系统::存档路径())
                   ? engine::files::read_text(存档系统::存档路径()).value_or("")
                   : "";
    }

    std::string 文件夹;
    std::unique_ptr<engine::App> app;
    UI管理器* 管理器 = nullptr;
};
