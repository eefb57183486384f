// A player with only a gamepad: from the title into the cave abode, the storage screen
// opened, and an item carried across the warehouse grid, each step by the pad's keys
// through the same pointer path as the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/paths.h"
#include "engine/ui/gamepad_focus.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "player/save_system.h"
#include "shell/scene_switcher.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

class 手柄测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        原存档路径 = 存档系统::存档路径();
        std::filesystem::copy_file(fixtures_folder() + "/saves/run_ready.json",
                                   folder.file("playerSave.json"));
        存档系统::设置存档路径(folder.file("playerSave.json"));
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        register_scenes(*app);
        add_gamepad_focus(*app);
        focus = app->kept_root().find_in_children<engine::GamepadFocus>();
        ASSERT_TRUE(app->scenes().load_now(0));
        帧(2);
    }
    void TearDown() override {
        app.reset();
        存档系统::设置存档路径(原存档路径);
    }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i)
            app->step(app->fixed_delta());
    }
    void 按(const char* 键) {
        app->input().press_key(键);
        帧(3);
    }
    engine::Widget* 找(const std::string& 名称) {
        for (auto* w : app->scene_root().find_all_in_children<engine::Widget>())
            if (w->name() == 名称 && w->active_in_hierarchy()) return w;
        return nullptr;
    }
    // Steers the focus onto `目标` with the D-pad alone: the larger gap first.
    void 聚焦(engine::Widget* 目标) {
        ASSERT_NE(目标, nullptr);
        if (!focus->focused()) 按("pad_down");
        for (int 步 = 0; 步 < 60 && focus->focused() != 目标; ++步) {
            const engine::Vec2 差 =
                目标->screen_rect().center() - focus->focused()->screen_rect().center();
            const bool 横 = std::abs(差.x) > std::abs(差.y);
            按(横 ? (差.x > 0 ? "pad_right" : "pad_left") : (差.y > 0 ? "pad_up" : "pad_down"));
        }
        ASSERT_EQ(focus->focused(), 目标) << 目标->name();
    }
    void 等到场景(int 场景) {
        for (int 帧数 = 0; 帧数 < 600; ++帧数) {
            帧();
            if (app->scenes().active_index() == 场景 && !场景切换管理器::Instance()->切换中())
                return;
        }
        FAIL() << "scene " << 场景 << " never came";
    }

    TempFolder folder{"xuanming-gamepad"};
    std::string 原存档路径;
    std::unique_ptr<engine::App> app;
    engine::GamepadFocus* focus = nullptr;
};

TEST_F(手柄测试, 只用手柄进洞府打开储物袋并把物品挪到另一格) {
    聚焦(找("进入游戏"));
    按("pad_a");
    等到场景(1);

    聚焦(找("储物袋按钮"));
    按("pad_a");
    帧(30);
    容器类* 仓库 = nullptr;
    for (auto* 格 : app->scene_root().find_all_in_children<容器类>())
        if (格->active_in_hierarchy() && 格->name().find("仓库") != std::string::npos) 仓库 = 格;
    ASSERT_NE(仓库, nullptr) << "the storage screen is open";
    ASSERT_FALSE(仓库->物品图标组.empty());

    // X picks the first item up; the D-pad carries it down the grid; X puts it down.
    物品逻辑* 图标 = 仓库->物品图标组.front();
    物品实例* 物品 = 图标->wp;
    const int 原行 = 物品->起始行;
    聚焦(图标);
    按("pad_x");
    EXPECT_TRUE(focus->holding());
    // Five steps: past the slip that lies below it in the same column, onto free cells.
    for (int 次 = 0; 次 < 5; ++次)
        按("pad_down");
    按("pad_x");
    帧(10);
    EXPECT_FALSE(focus->holding());
    EXPECT_GT(物品->起始行, 原行) << "the item lies further down the warehouse";
}

}  // namespace
