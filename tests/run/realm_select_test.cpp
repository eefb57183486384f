// The realm-map panel of the home scene: every check of the way in, with its toast, as one
// table; and the good path, which charges exactly the lifespan before the save it takes.
#include "run/realm_select_panel.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "run/realm_choice.h"
#include "shell/scene_switcher.h"
#include "shell/toast.h"
#include "shell/ui_manager.h"
#include "support/temp_folder.h"

namespace {

class 地图面板测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
        // Kept from the first call only. The table test calls SetUp again before any TearDown has
        // run, and by then the current path is already the temp one; taking it anew would lose the
        // real path.
        if (原存档路径.empty()) 原存档路径 = 存档系统::存档路径();
        存档系统::设置存档路径(文件夹.path() + "/playerSave.json");
        app.reset();  // the App being run is the last one made that still lives
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        register_scenes(*app);
        ASSERT_TRUE(app->scenes().load_now(1));
        app->step(0.1f);
        界面 = UI管理器::_instance();
        ASSERT_NE(界面, nullptr);
        界面->关闭面板();
        auto& p = *玩家数据::Instance();
        // 80 years are left, plenty for a realm, so rows about lifespan have to set their own.
        p.寿命 = 100;
        p.已用寿命 = 20;
        p.累积进幻境次数 = 0;
        // A technique is worn by default, or its warning would come up in the rows that test
        // something else.
        p.已装配功法 = {std::make_shared<功法实例>(物品数据管理器::实例().获取功法数据("引气诀"))};
        界面->打开面板("地图面板");
        面板 = 地图面板逻辑::Instance();
        ASSERT_NE(面板, nullptr);
    }
    void TearDown() override {
        // The app goes while the save path still points into the temp folder, so a save made
        // during teardown would land there.
        app.reset();
        存档系统::设置存档路径(原存档路径);
        幻境选择::当前() = {};
    }

    // Presses the entry whose data bears the name. An unknown name presses nothing and shows up
    // later as a wrong toast.
    void 选(const std::string& 幻境) {
        for (auto* 按钮 : 面板->副本列表)
            if (按钮->数据->地图名称 == 幻境) 按钮->点击();
    }

    // The toasts now on the scene, leaving out those already marked for removal.
    std::vector<std::string> 提示() {
        std::vector<std::string> 文本;
        for (auto* t : app->scene_root().find_all_in_children<提醒框逻辑>())
            if (!t->destroy_pending()) 文本.push_back(t->messageText->text());
        return 文本;
    }

    TempFolder 文件夹{"xuanming-realm-select"};
    std::string 原存档路径;
    std::unique_ptr<engine::App> app;
    UI管理器* 界面 = nullptr;
    地图面板逻辑* 面板 = nullptr;
};

// One way in. 准备 changes the player after SetUp's defaults and before the realm is chosen; an
// empty one leaves the defaults. 已用寿命 is the expected total, which starts at 20.
struct 检查例 {
    const char* 名称;
    std::function<void(玩家数据&, 地图面板测试&)> 准备;
    std::string 幻境;
    int 难度;  // -1: none chosen
    int 按几次;
    std::vector<std::string> 提示;
    bool 进入;
    int 已用寿命;
};

TEST_F(地图面板测试, EveryCheckOfTheWayInHasItsToastAndChangesNothing) {
    // Worked figures: 3 entries with 2 still missing means 幽泉古墓 opens at 5. With 99 of 100 years
    // used, the one year 青岚山谷 costs still fits and brings the total to 100. 赤焰火域 costs 3, so 20
    // becomes 23. A refused press leaves the years alone. The missing technique warns once and the
    // second press goes through, so one toast remains and 20 becomes 21.
    const std::vector<检查例> 表 = {
        {"no technique: the first press warns",
         [](玩家数据& p, auto&) { p.已装配功法.clear(); },
         "青岚山谷",
         0,
         1,
         {"未装配功法!"},
         false,
         20},
        {"no technique: the second press goes on",
         [](玩家数据& p, auto&) { p.已装配功法.clear(); },
         "青岚山谷",
         0,
         2,
         {"未装配功法!"},
         true,
         21},
        {"the unopened realm", {}, "九幽魔渊", -1, 1, {"当前幻境未开放"}, false, 20},
        {"no difficulty", {}, "青岚山谷", -1, 1, {"未选择幻境难度"}, false, 20},
        {"locked realm",
         [](玩家数据& p, auto&) { p.累积进幻境次数 = 3; },
         "幽泉古墓",
         0,
         1,
         {"还需进入2次幻境开放该幻境"},
         false,
         20},
        {"too little lifespan",
         [](玩家数据& p, auto&) { p.已用寿命 = 100; },
         "青岚山谷",
         0,
         1,
         {"当前寿命不足以进入幻境"},
         false,
         100},
        {"the last year is enough",
         [](玩家数据& p, auto&) { p.已用寿命 = 99; },
         "青岚山谷",
         0,
         1,
         {},
         true,
         100},
        {"the good path pays the realm's years",
         [](玩家数据& p, auto&) { p.累积进幻境次数 = 15; },
         "赤焰火域",
         1,
         1,
         {},
         true,
         23},
    };
    for (const auto& 例 : 表) {
        SCOPED_TRACE(例.名称);
        // Gives each row a fresh scene and player. The framework has already run SetUp once and
        // will run TearDown once more at the end, so both must bear being repeated.
        SetUp();
        auto& p = *玩家数据::Instance();
        if (例.准备) 例.准备(p, *this);
        选(例.幻境);
        // Comes after the realm, because choosing a realm clears the difficulty.
        if (例.难度 >= 0) 面板->选择难度(例.难度);
        for (int i = 0; i < 例.按几次; ++i)
            面板->进入幻境();
        EXPECT_EQ(提示(), 例.提示);
        // No frame has run since the press, so the switch has been asked for and the home scene's
        // objects can still be read.
        EXPECT_EQ(场景切换管理器::Instance()->切换中(), 例.进入);
        EXPECT_EQ(p.已用寿命, 例.已用寿命);
        if (例.进入) {
            // The save on the way in already holds the years spent.
            const auto 存档 = engine::files::read_text(存档系统::存档路径());
            // A failure here leaves the test before this row's TearDown; the framework's own then
            // cleans up.
            ASSERT_TRUE(存档);
            EXPECT_NE(存档->find("\"已用寿命\": " + std::to_string(例.已用寿命)),
                      std::string::npos);
            EXPECT_EQ(幻境选择::当前().副本->地图名称, 例.幻境);
            EXPECT_EQ(幻境选择::当前().当前难度, 例.难度);
            // Going in also fills the player's health to the maximum.
            EXPECT_EQ(p.当前气血, p.气血上限);
        }
        TearDown();
    }
}

TEST_F(地图面板测试, TheDetailShowsTheChosenRealmAndChoosingARealmAgainClearsTheDifficulty) {
    选("青岚山谷");
    面板->选择难度(0);
    app->step(0.016f);
    auto 文字 = [&](const char* 名称) { return 面板->bind<engine::Text>(名称)->text(); };
    EXPECT_EQ(文字("副本名称"), "青岚山谷");
    EXPECT_EQ(文字("寿命"), "消耗寿命:1年");
    EXPECT_EQ(文字("难度"), "当前难度:试炼");
    EXPECT_EQ(文字("敌人境界"), "敌人境界:练气一至三重");
    EXPECT_EQ(文字("推荐战力"), "推荐战力:300");
    // The same realm again: even without a change of realm the difficulty is dropped.
    选("青岚山谷");
    app->step(0.016f);
    EXPECT_EQ(文字("难度"), "当前难度:");
    EXPECT_EQ(文字("敌人境界"), "敌人境界:");
    EXPECT_EQ(文字("推荐战力"), "推荐战力:300");  // left as it was
    // Shows that the choice itself is gone, not just its text.
    面板->进入幻境();
    EXPECT_EQ(提示(), std::vector<std::string>{"未选择幻境难度"});
    // 寒渊冰窟 offers no 试炼.
    选("寒渊冰窟");
    EXPECT_FALSE(面板->bind<engine::Widget>("试炼按钮")->active_self());
    EXPECT_TRUE(面板->bind<engine::Widget>("天骄按钮")->active_self());
}

// The chosen realm's entry and the chosen difficulty stand out: their buttons keep their
// colour while the others fade; before any choice nothing is faded.
TEST_F(地图面板测试, TheChosenRealmAndDifficultyStandOutFromTheOthers) {
    // Full alpha means not faded; how far the others fade is left open.
    const auto 亮着 = [&](const std::string& 名称) {
        return 面板->bind<engine::Button>(名称)->color().a == 1;
    };
    // The button colours are brought up to date in a frame, so one runs after each choice before
    // they are read.
    app->step(0.016f);
    for (auto* 按钮 : 面板->副本列表)
        EXPECT_TRUE(亮着(按钮->数据->地图名称));
    选("青岚山谷");
    app->step(0.016f);
    EXPECT_TRUE(亮着("青岚山谷"));
    EXPECT_FALSE(亮着("赤焰火域"));
    for (const char* 难度 : {"试炼按钮", "挑战按钮", "天骄按钮"})
        EXPECT_TRUE(亮着(难度)) << 难度;
    面板->选择难度(1);
    app->step(0.016f);
    EXPECT_TRUE(亮着("挑战按钮"));
    EXPECT_FALSE(亮着("试炼按钮"));
    EXPECT_FALSE(亮着("天骄按钮"));
    // Difficulty 1 is still chosen here; the new realm must clear it, and all three difficulty
    // buttons return to full colour.
    选("赤焰火域");
    app->step(0.016f);
    EXPECT_TRUE(亮着("赤焰火域"));
    EXPECT_FALSE(亮着("青岚山谷"));
    EXPECT_TRUE(亮着("试炼按钮")) << "a new realm starts with no difficulty chosen";
}

}  // namespace
