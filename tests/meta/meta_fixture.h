/*
 * Gives each test a player in a headless app, known definitions, a list of the toasts shown and a
 * save file of its own. SetUp replaces the global save path and toast receiver, and TearDown puts
 * both back.
 */
#pragma once
// A headless App with the player and the fixture definitions, the toasts collected, and
// the save pointed at a folder of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/test_content.h"
#include "data/toast_sink.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/paths.h"
#include "player/player_state.h"
#include "player/player_state_node.h"
#include "player/save_system.h"
#include "support/test_paths.h"

class 元功能测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        载入测试定义();
        原存档路径 = 存档系统::存档路径();
        const auto* 测试 = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep the save files apart, even for equal test names in
        // different suites.
        存档系统::设置存档路径(engine::paths::join(
            engine::paths::persistent_data(),
            std::string("meta-") + 测试->test_suite_name() + "-" + 测试->name() + ".json"));
        // The receiver captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        先前接收者 = 提示::设置接收者([this](const std::string& t) { 提示.push_back(t); });
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        app->scene_root().add_child<玩家数据节点>();
    }
    void TearDown() override {
        app.reset();
        提示::设置接收者(先前接收者);
        // Delete before restoring the path; in the other order the save at the original path would
        // be deleted.
        存档系统::删除存档();
        存档系统::设置存档路径(原存档路径);
    }

    玩家数据& 玩家() { return *玩家数据::Instance(); }
    static std::string 夹具(const std::string& 文件) { return fixtures_folder() + "/meta/" + 文件; }

    std::unique_ptr<engine::App> app;
    std::vector<std::string> 提示;

  private:
    std::string 原存档路径;
    提示::接收者 先前接收者;
};
