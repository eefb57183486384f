// The way into the game, end to end on the headless app: the title scene's enter button,
// tapped through the input path, switches home behind the cover and loads the save.
#include <gtest/gtest.h>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "shell/panel_buttons.h"
#include "shell/scene_switcher.h"
#include "shell/toast.h"
#include "shell/ui_manager.h"

namespace {

class 进入游戏测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        原存档路径 = 存档系统::存档路径();
        const auto* 测试 = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string 文件夹 = engine::paths::join(engine::paths::persistent_data(),
                                                       std::string("start-up-") + 测试->name());
        存档 = engine::paths::join(文件夹, "playerSave.json");
        存档系统::设置存档路径(存档);
        存档系统::删除存档();
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    }
    void TearDown() override {
        app.reset();
        存档系统::设置成就存取({}, {});
        存档系统::设置存档路径(原存档路径);
    }

    void 启动() {
        app.reset();
        auto backend = std::make_unique<engine::HeadlessBackend>();
        录音 = &backend->recorder();
        app = std::make_unique<engine::App>(std::move(backend));
        register_scenes(*app);
        ASSERT_TRUE(app->scenes().load_now(0));
        // Watches the achievement load in place of the tracker the title scene made.
        存档系统::设置成就存取([this] { ++成就加载次数; }, {});
        app->step(app->fixed_delta());
    }

    engine::Widget* 找控件(const std::string& 名称) {
        for (auto* w : app->scene_root().find_all_in_children<engine::Widget>())
            if (w->name() == 名称) return w;
        return nullptr;
    }

    // Taps the enter button as a player would and waits until home is on screen.
    void 进入洞府() {
        auto* 按钮 = 找控件("进入游戏");
        ASSERT_NE(按钮, nullptr);
        app->input().tap(按钮->screen_rect().center());
        走到切换结束(1);
    }

    void 走到切换结束(int 场景ID) {
        for (int 帧 = 0; 帧 < 600; ++帧) {
            app->step(app->fixed_delta());
            if (app->scenes().active_index() == 场景ID && !场景切换管理器::Instance()->切换中())
                return;
        }
        FAIL() << "scene " << 场景ID << " never finished loading";
    }

    std::vector<std::string> 提示文本() {
        std::vector<std::string> 文本;
        for (auto* t : app->scene_root().find_all_in_children<提醒框逻辑>())
            文本.push_back(t->messageText->text());
        return 文本;
    }

    std::string 原存档路径, 存档;
    int 成就加载次数 = 0;
    std::unique_ptr<engine::App> app;
    engine::RecordingAudio* 录音 = nullptr;
    engine::log::Capture 日志;
};

TEST_F(进入游戏测试, 新玩家从标题进入洞府并先见转世面板) {
    启动();
    进入洞府();
    ASSERT_TRUE(engine::files::exists(存档));
    const auto 写入的 = engine::files::read_text(存档);
    ASSERT_TRUE(存档系统::创建新存档());
    EXPECT_EQ(engine::files::read_text(存档), 写入的) << "the file is the new game's";

    auto* 管理器 = UI管理器::_instance();
    ASSERT_NE(管理器, nullptr);
    EXPECT_EQ(管理器->当前场景ID, 1);
    ASSERT_NE(管理器->当前面板, nullptr);
    EXPECT_EQ(管理器->当前面板->name(), "转世面板");
    EXPECT_TRUE(管理器->当前面板->active_in_hierarchy());
    EXPECT_EQ(成就加载次数, 1);
    ASSERT_NE(玩家数据::Instance(), nullptr);
    EXPECT_EQ(玩家数据::Instance()->所有仓库.size(), 6u);
    EXPECT_TRUE(录音->music() == "home_theme_1" || 录音->music() == "home_theme_2")
        << 录音->music();
    EXPECT_TRUE(提示文本().empty());
    EXPECT_TRUE(日志.texts(engine::log::Level::error).empty());

    日志.clear();
    启动();  // the next launch reads the same file
    进入洞府();
    EXPECT_TRUE(日志.contains("存档已加载"));
    EXPECT_FALSE(日志.contains("新存档已创建"));
}

// Every panel button of the home scene opens a panel the scene offers, and that panel's
// close button closes it again.
TEST_F(进入游戏测试, 洞府的每个面板按钮都有面板) {
    启动();
    进入洞府();
    auto& 管理器 = *UI管理器::_instance();
    管理器.关闭面板();
    const auto 按钮 = app->scene_root().find_all_in_children<按钮打开面板>();
    ASSERT_FALSE(按钮.empty());
    日志.clear();
    for (auto* b : 按钮) {
        b->on_click.invoke();
        ASSERT_NE(管理器.当前面板, nullptr) << b->name();
        EXPECT_EQ(管理器.当前面板->name(), b->面板名称);
        auto* 关闭 = 管理器.当前面板->find_in_children<关闭面板按钮>();
        ASSERT_NE(关闭, nullptr) << b->面板名称;
        关闭->on_click.invoke();
        EXPECT_EQ(管理器.当前面板, nullptr);
    }
    EXPECT_TRUE(日志.texts(engine::log::Level::warning).empty());
}

TEST_F(进入游戏测试, 损坏的存档在洞府里提示一次) {
    ASSERT_TRUE(engine::files::write_text(存档, "{\"灵石\": 12"));
    启动();
    进入洞府();
    const auto 首次 = 提示文本();
    ASSERT_EQ(首次.size(), 1u);
    EXPECT_NE(首次[0].find("存档受损"), std::string::npos) << 首次[0];

    场景切换管理器::Instance()->切换场景(2);
    走到切换结束(2);
    场景切换管理器::Instance()->切换场景(1);
    走到切换结束(1);
    EXPECT_TRUE(提示文本().empty()) << "told once only";
}

}  // namespace
