#include "shell/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/toast_sink.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "meta/meta_types.h"
#include "player/player_state.h"
#include "shell/panel_buttons.h"
#include "shell/shell_fixtures.h"
#include "shell/shell_types.h"
#include "shell/toast.h"

namespace {

using engine::log::Level;

// One scene with a canvas of the three layers and a manager offering the fixture panels.
class 面板管理测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        注册外壳布局类型();
        注册元功能布局类型();  // the panel that does not bind is a settings panel
        app.scenes().add("测试场景", [this](engine::Node& root) { 搭建(root); });
        进入场景();
    }

    void 进入场景() {
        app.scenes().load_now(0);
        app.step(0.1f);  // the manager's start
    }

    void 搭建(engine::Node& root) {
        root.add_child<engine::EventSystem>();
        auto& 画布 = root.add_child<engine::Canvas>("画布");
        auto& 按钮层 = 画布.add_child<engine::Widget>("按钮层");
        面板层 = &画布.add_child<engine::Widget>("面板层");
        消息层 = &画布.add_child<engine::Widget>("消息层");
        for (auto* 层 : {&按钮层, 面板层, 消息层})
            层->fill_parent();
        按钮层.add_child<按钮打开面板>("乙面板按钮").fill_parent();
        管理器 = &root.add_child<UI管理器>(
            UI管理器::场景设置{面板层, 消息层, &按钮层, 夹具布局("toast.json"), 面板列表});
    }

    void 点击屏幕中央() {
        app.input().tap(engine::Vec2{270, 480});
        app.step(0.1f);
        app.step(0.1f);
    }

    engine::Widget& 面板(const std::string& 名称) { return *管理器->面板字典.at(名称); }

    std::vector<提醒框逻辑*> 提示框() { return 消息层->find_all_in_children<提醒框逻辑>(); }

    std::vector<std::string> 面板列表 = {
        夹具布局("panel_a.json"),         "",
        夹具布局("broken_panel.json"),    夹具布局("panel_b.json"),
        夹具布局("panel_a_again.json"),   夹具布局("reincarnation.json"),
        夹具布局("unbindable_panel.json")};
    engine::log::Capture 日志;
    engine::App app;
    UI管理器* 管理器 = nullptr;
    engine::Widget* 面板层 = nullptr;
    engine::Widget* 消息层 = nullptr;
};

TEST_F(面板管理测试, 开场生成全部面板并隐藏_重名时先到者胜) {
    EXPECT_EQ(UI管理器::_instance(), 管理器);
    EXPECT_EQ(管理器->当前场景ID, 0);
    ASSERT_EQ(管理器->面板字典.size(), 3u);
    for (const char* 名称 : {"甲面板", "乙面板", "转世面板"}) {
        EXPECT_FALSE(面板(名称).active_self()) << 名称;
        EXPECT_EQ(面板(名称).parent(), 面板层);
    }
    EXPECT_NE(面板("甲面板").find("甲底"), nullptr) << "the first template of a name wins";
    EXPECT_EQ(面板层->child_count(), 3u);
    // The duplicate is reported as made too; the broken layout is an error, not a stop.
    const auto 信息 = 日志.texts(Level::info);
    EXPECT_EQ(std::count(信息.begin(), 信息.end(), "已生成甲面板"), 2);
    EXPECT_TRUE(日志.contains(Level::error, "broken_panel.json"));
    // A panel whose elements do not bind is taken out again, never left half-made.
    EXPECT_FALSE(管理器->面板字典.contains("半成面板"));
    EXPECT_TRUE(日志.contains(Level::error, "音乐音量滑块"));

    管理器->初始化场景面板();
    EXPECT_EQ(面板层->child_count(), 3u) << "a second run makes nothing new";
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_FALSE(管理器->已打开面板);
}

TEST_F(面板管理测试, 先开甲再开乙后关闭只隐藏乙) {
    管理器->打开面板("甲面板");
    管理器->打开面板("乙面板");
    EXPECT_EQ(管理器->当前面板, &面板("乙面板"));
    管理器->关闭面板();
    EXPECT_TRUE(面板("甲面板").active_self()) << "A stays shown";
    EXPECT_FALSE(面板("乙面板").active_self());
    EXPECT_EQ(管理器->当前面板, nullptr) << "A is not current again";
    EXPECT_FALSE(管理器->已打开面板);

    管理器->关闭面板();  // nothing current: nothing happens
    EXPECT_TRUE(面板("甲面板").active_self());
}

TEST_F(面板管理测试, 面板按钮按元素名打开面板_面板里的关闭按钮关上它) {
    点击屏幕中央();
    EXPECT_EQ(管理器->当前面板, &面板("乙面板"));
    点击屏幕中央();  // the panel lies over the button now: its close button takes the tap
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_FALSE(面板("乙面板").active_self());
}

TEST_F(面板管理测试, 返回键关上当前面板) {
    管理器->打开面板("乙面板");
    engine::Input::current().press_back();
    app.step(0.016f);
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_FALSE(面板("乙面板").active_self());
}

TEST_F(面板管理测试, 打开未注册的面板只写警告) {
    管理器->打开面板("甲面板");
    日志.clear();
    管理器->打开面板("炼丹面板");
    EXPECT_EQ(日志.texts(Level::warning),
              std::vector<std::string>{"未找到面板: 炼丹面板，请检查是否已初始化或名称是否正确"});
    EXPECT_EQ(管理器->当前面板, &面板("甲面板"));
    EXPECT_TRUE(管理器->已打开面板);
}

TEST_F(面板管理测试, 新存档打开转世面板直到新的一世确认) {
    玩家数据 玩家;
    ASSERT_TRUE(玩家.登记为实例());
    玩家.新存档 = true;
    进入场景();
    ASSERT_NE(管理器->当前面板, nullptr);
    EXPECT_EQ(管理器->当前面板->name(), "转世面板");
    EXPECT_TRUE(管理器->当前面板->active_self());

    进入场景();  // left before confirming: offered again
    ASSERT_NE(管理器->当前面板, nullptr);
    EXPECT_EQ(管理器->当前面板->name(), "转世面板");

    玩家.新存档 = false;  // what confirming the new life does
    进入场景();
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_FALSE(面板("转世面板").active_self());
}

// A game that is drawn makes each panel the first time it opens, so the hidden ones cost
// its first frame nothing; a layout with problems is made (and told) up front as before.
class 按需生成面板测试 : public 面板管理测试 {
  protected:
    void SetUp() override {
        UI管理器::设置按需生成面板(true);
        面板管理测试::SetUp();
    }
    void TearDown() override { UI管理器::设置按需生成面板(false); }
};

TEST_F(按需生成面板测试, 面板在第一次打开时生成_只生成一次) {
    EXPECT_TRUE(管理器->面板字典.empty());
    EXPECT_EQ(面板层->child_count(), 0u);
    EXPECT_TRUE(日志.contains(Level::error, "broken_panel.json"));
    const auto 生成记录 = [&] {
        std::vector<std::string> 行;
        for (const auto& 文本 : 日志.texts(Level::info))
            if (文本.starts_with("已生成")) 行.push_back(文本);
        return 行;
    };
    EXPECT_EQ(生成记录(), std::vector<std::string>{});

    管理器->打开面板("乙面板");
    EXPECT_EQ(管理器->当前面板, &面板("乙面板"));
    EXPECT_TRUE(面板("乙面板").active_self());
    管理器->关闭面板();
    管理器->打开面板("乙面板");
    EXPECT_EQ(面板层->child_count(), 1u);
    管理器->打开面板("甲面板");
    EXPECT_NE(面板("甲面板").find("甲底"), nullptr) << "the first template of a name wins";
    EXPECT_EQ(生成记录(), (std::vector<std::string>{"已生成乙面板", "已生成甲面板"}));

    // One whose elements do not bind is told when it would open, and is not opened.
    日志.clear();
    管理器->打开面板("半成面板");
    EXPECT_TRUE(日志.contains(Level::error, "音乐音量滑块"));
    EXPECT_FALSE(管理器->面板字典.contains("半成面板"));
    EXPECT_EQ(管理器->当前面板, &面板("甲面板"));
}

TEST_F(按需生成面板测试, 新存档仍打开转世面板) {
    玩家数据 玩家;
    ASSERT_TRUE(玩家.登记为实例());
    玩家.新存档 = true;
    进入场景();
    ASSERT_NE(管理器->当前面板, nullptr);
    EXPECT_EQ(管理器->当前面板->name(), "转世面板");
    EXPECT_EQ(管理器->面板字典.size(), 1u);
}

TEST_F(面板管理测试, 物品提示给每一处物品名着色) {
    管理器->物品提示("获得灵石，灵石已存入仓库", engine::Color::hex(0xFF8000), "灵石");
    ASSERT_EQ(提示框().size(), 1u);
    EXPECT_EQ(提示框()[0]->messageText->text(),
              "获得<color=#FF8000>灵石</color>，<color=#FF8000>灵石</color>已存入仓库");
}

TEST(物品名着色, 各种消息) {
    const engine::Color 紫 = engine::Color::hex(0xA335EE);
    struct 例 {
        std::string 消息, 名, 结果;
    } 表[] = {
        {"得到筑基丹", "筑基丹", "得到<color=#A335EE>筑基丹</color>"},
        {"筑基丹筑基丹", "筑基丹", "<color=#A335EE>筑基丹</color><color=#A335EE>筑基丹</color>"},
        {"没有此物", "筑基丹", "没有此物"},
        {"名为空时原样", "", "名为空时原样"},
        {"aaa", "aa", "<color=#A335EE>aa</color>a"},
    };
    for (const auto& e : 表)
        EXPECT_EQ(着色物品名(e.消息, 紫, e.名), e.结果) << e.消息;
}

TEST_F(面板管理测试, 提示可同时存在多条且数据层的提示显示在本场景) {
    管理器->消息提示("已习得该功法");
    提示::显示("法宝耐久耗尽");
    ASSERT_EQ(提示框().size(), 2u);
    EXPECT_EQ(提示框()[0]->messageText->text(), "已习得该功法");
    EXPECT_EQ(提示框()[1]->messageText->text(), "法宝耐久耗尽");

    app.scenes().add("空场景", nullptr);
    app.scenes().load_now(1);
    EXPECT_EQ(UI管理器::_instance(), nullptr);
    日志.clear();
    提示::显示("无人接收");
    EXPECT_TRUE(日志.contains("无人接收")) << "without a scene the toast goes to the log";
}

// Two messages of one tap (a purchase and where it went) must both be readable: the toasts
// alive at once stand in a column, newest lowest; a message repeated while it still shows
// (a button tapped again and again) replaces its copy instead of stacking up.
TEST_F(面板管理测试, 同时存在的提示上下排开_重复的提示只留最新一条) {
    管理器->消息提示("成功购买");
    app.step(0.25f);
    管理器->物品提示("已将引气诀放入一号仓库", engine::Color{0.5f, 0.4f, 0.6f, 1}, "引气诀");
    管理器->消息提示("灵石不足");
    auto 框 = 提示框();
    ASSERT_EQ(框.size(), 3u);
    for (std::size_t i = 0; i + 1 < 框.size(); ++i) {
        const engine::Rect 旧 = 框[i]->screen_rect(), 新 = 框[i + 1]->screen_rect();
        EXPECT_GE(旧.y + 0.01f, 新.y + 新.h) << 框[i]->消息() << " stays above the next one";
    }

    管理器->消息提示("成功购买");
    app.step(0.0f);
    框 = 提示框();
    ASSERT_EQ(框.size(), 3u);
    EXPECT_EQ(框.back()->消息(), "成功购买");
    EXPECT_EQ(框.back()->timer, 0.0f);
    EXPECT_EQ(std::count_if(框.begin(), 框.end(), [](auto* t) { return t->消息() == "成功购买"; }),
              1);
}

// Ten draws at once toast twenty messages: those pushed past the top of the screen go,
// and every one left is whole on the screen.
TEST_F(面板管理测试, 推出屏幕顶端的提示随即消去) {
    for (int i = 0; i < 20; ++i)
        管理器->消息提示("第" + std::to_string(i) + "抽");
    app.step(0.0f);
    const auto 框 = 提示框();
    ASSERT_FALSE(框.empty());
    EXPECT_LT(框.size(), 20u);
    EXPECT_EQ(框.back()->消息(), "第19抽") << "the newest stays";
    const engine::Rect 屏幕 = 消息层->screen_rect();
    for (auto* 一个 : 框) {
        const engine::Rect r = 一个->screen_rect();
        EXPECT_LE(r.y + r.h, 屏幕.y + 屏幕.h + 0.01f) << 一个->消息();
    }
}

// A manager taken out of its scene and dropped (never torn down with it) must not stay
// registered, nor keep the toasts of game data pointed at itself.
TEST_F(面板管理测试, 脱离场景后丢弃的管理器不留注册) {
    管理器->detach().reset();
    EXPECT_EQ(UI管理器::_instance(), nullptr);
    日志.clear();
    提示::显示("无人接收");
    EXPECT_TRUE(日志.contains("无人接收"));
}

// With the defaults a toast rises 50 units a second, stays opaque for 1 s, fades out over
// the second second and is gone at 2 s. The step is exact in binary so the clock is too.
TEST_F(面板管理测试, 提示上升并在第二秒淡出后消失) {
    管理器->消息提示("卖出物品获得灵石120");
    提醒框逻辑* 提示框 = this->提示框().at(0);
    const float 起点 = 提示框->anchored_position().y;
    const float 步长 = 0.125f;
    auto 走到 = [&](float 秒) {
        while (提示框->timer < 秒)
            app.step(步长);
    };
    走到(1.0f);
    EXPECT_FLOAT_EQ(提示框->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(提示框->anchored_position().y - 起点, 50.0f);
    走到(1.5f);
    EXPECT_FLOAT_EQ(提示框->alpha(), 0.5f);
    走到(1.875f);
    EXPECT_FLOAT_EQ(提示框->alpha(), 0.125f);
    EXPECT_FLOAT_EQ(提示框->anchored_position().y - 起点, 93.75f);
    app.step(步长);  // 2 s
    EXPECT_TRUE(this->提示框().empty());
}

}  // namespace

namespace {

// Which panel a button opens: the layout's "opens_panel", else its name without "按钮".
TEST(面板按钮, 布局指定打开的面板否则按名称) {
    注册外壳布局类型();
    engine::App app;
    struct 用例 {
        const char* 布局;
        const char* 面板;
    };
    for (const 用例& 例 : {
             用例{R"({"name": "甲面板按钮", "type": "按钮打开面板", "opens_panel": "乙面板"})",
                  "乙面板"},
             用例{R"({"name": "甲面板按钮", "type": "按钮打开面板"})", "甲面板"},
             用例{R"({"name": "开门", "type": "按钮打开面板"})", ""},
         }) {
        const auto 模板 = engine::LayoutTemplate::parse(例.布局, "按钮.json", nullptr);
        ASSERT_TRUE(模板->ok()) << 模板->errors().front();
        auto& 按钮 = dynamic_cast<按钮打开面板&>(app.scene_root().adopt(模板->instantiate()));
        EXPECT_EQ(按钮.面板名称, 例.面板) << 例.布局;
    }
    const auto 错用 = engine::LayoutTemplate::parse(
        R"({"name": "标题", "type": "Text", "opens_panel": "乙面板"})", "错.json", nullptr);
    ASSERT_EQ(错用->errors().size(), 1u);
    EXPECT_NE(错用->errors().front().find("\"opens_panel\": does not apply to a Text"),
              std::string::npos)
        << 错用->errors().front();
}

}  // namespace
