// The guided first life, played through the input path from a fresh data folder: a
// newcomer who does only what the hints say (taps the glowing control, drags where the
// glow is) goes from character creation to a first evacuation and home again; each hint
// shows once and in order, a restart does not bring back the done ones, 重新引导 does,
// and an older save shows none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "meta/guide.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "player/technique_cell.h"
#include "run/map_tap.h"
#include "run/realm_select_panel.h"
#include "shell/scene_ids.h"
#include "shell/scene_switcher.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

class 引导测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        原存档路径 = 存档系统::存档路径();
        存档系统::设置存档路径(folder.file("playerSave.json"));
        ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    }
    void TearDown() override {
        app.reset();
        存档系统::设置存档路径(原存档路径);
    }

    // A start of the game: the title, then 进入游戏, then the home scene.
    void 开游戏() {
        app.reset();
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        register_scenes(*app);
        ASSERT_TRUE(app->scenes().load_now(场景编号::标题));
        帧(2);
        点("进入游戏");
        等到场景(场景编号::洞府);
    }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i) {
            app->step(app->fixed_delta());
            记下提示();
        }
    }
    void 记下提示() {
        auto* 引导 = 新手引导::Instance();
        const auto* 步 = 引导 ? 引导->当前步骤() : nullptr;
        const std::string id = 步 ? 步->id : "";
        if (id != 上一个_) {
            if (!id.empty()) 出现过.push_back(id);
            上一个_ = id;
        }
    }
    std::string 当前提示() const {
        auto* 引导 = 新手引导::Instance();
        return 引导 && 引导->当前步骤() ? 引导->当前步骤()->id : "";
    }
    engine::Widget* 找(const std::string& 名称) {
        for (auto* root : {&app->scene_root(), &app->kept_root()})
            for (auto* w : root->find_all_in_children<engine::Widget>(false))
                if (w->name() == 名称) return w;
        return nullptr;
    }
    static bool 够得着(engine::Widget& w) {
        auto hits = engine::EventSystem::current()->raycast_all(w.screen_rect().center());
        if (hits.empty()) return false;
        for (engine::Node* n = hits.front().widget; n; n = n->parent())
            if (n == &w) return true;
        return false;
    }
    void 点(engine::Widget& w) {
        for (int i = 0; i < 120 && !够得着(w); ++i)
            帧();
        ASSERT_TRUE(够得着(w)) << w.name() << " stays covered";
        app->input().tap(w.screen_rect().center());
        帧(4);
    }
    void 点(const std::string& 名称) {
        engine::Widget* w = nullptr;
        for (int i = 0; i < 300 && !(w = 找(名称)); ++i)
            帧();
        ASSERT_NE(w, nullptr) << 名称 << " never shows";
        点(*w);
    }
    void 拖(engine::Vec2 从, engine::Vec2 到) {
        auto& 输入 = app->input();
        输入.mouse_press(从);
        帧();
        输入.mouse_move(从 + engine::Vec2{30, 30});
        帧(2);
        输入.mouse_move(到);
        帧(2);
        输入.mouse_release(到);
        帧(4);
    }
    void 等到场景(int 场景) {
        for (int i = 0; i < 900; ++i) {
            帧();
            if (app->scenes().active_index() == 场景 && !场景切换管理器::Instance()->切换中()) {
                帧(30);
                return;
            }
        }
        FAIL() << "scene " << 场景 << " never came";
    }
    // Steps until the guide shows the hint, at most a few seconds of play.
    bool 等提示(const std::string& id, int 最多帧 = 600) {
        for (int i = 0; i < 最多帧 && 当前提示() != id; ++i)
            帧();
        return 当前提示() == id;
    }
    const engine::Widget* 光晕() const {
        auto* 引导 = 新手引导::Instance();
        return 引导 ? 引导->高亮控件() : nullptr;
    }
    void 点光晕() {
        auto* w = const_cast<engine::Widget*>(光晕());
        ASSERT_NE(w, nullptr) << "no glow for " << 当前提示();
        点(*w);
    }
    void 新建人物() {
        开游戏();
        点("确认按钮");
        帧(30);
    }
    // A revealed item of the grid, once one is.
    物品逻辑* 揭示的物品(const std::string& 网格) {
        for (int i = 0; i < 2400; ++i) {
            for (auto* 图 : app->scene_root().find_all_in_children<物品逻辑>(false))
                if (图->wp && 图->wp->是否揭示 && 在(*图, 网格)) return 图;
            帧();
        }
        return nullptr;
    }
    static bool 在(const engine::Node& 图, const std::string& 网格) {
        for (const engine::Node* n = &图; n; n = n->parent())
            if (n->name() == 网格) return true;
        return false;
    }
    // Drags the item onto the glowing grid, at its first place there.
    void 拖到光晕(物品逻辑& 图) { 拖到(图, dynamic_cast<const 容器类*>(光晕())); }
    void 拖到(物品逻辑& 图, const 容器类* 网格) {
        ASSERT_NE(网格, nullptr) << "no grid";
        const auto 处 = 网格->占用().首次适配(图.wp->当前高度, 图.wp->当前宽度, 适配顺序::原样优先);
        ASSERT_TRUE(处);
        拖(图.screen_rect().center(),
           网格->格子控件(处->起始格.行, 处->起始格.列)->screen_rect().center());
    }

    玩家数据& 玩家() { return *玩家数据::Instance(); }

    TempFolder folder{"xuanming-guide"};
    std::string 原存档路径;
    std::unique_ptr<engine::App> app;
    std::vector<std::string> 出现过;

  private:
    std::string 上一个_;
};

TEST_F(引导测试, 照着提示从创建人物走到第一次撤离再回洞府) {
    新建人物();
    ASSERT_TRUE(等提示("商会"));
    EXPECT_NE(找("跳过引导按钮"), nullptr) << "the first hint offers the skip";
    点光晕();  // 商会
    ASSERT_TRUE(等提示("玉简"));
    EXPECT_EQ(找("跳过引导按钮"), nullptr) << "only the first hint offers the skip";
    点("分类功法");
    ASSERT_EQ(光晕()->name(), "购买按钮");
    点光晕();
    EXPECT_EQ(当前提示(), "") << "bought: the guild's hint is gone while the panel stays";
    点("关闭按钮");
    ASSERT_TRUE(等提示("仓库"));
    点光晕();
    ASSERT_TRUE(等提示("研读"));
    auto* 玉简 = dynamic_cast<const 物品逻辑*>(光晕());
    ASSERT_NE(玉简, nullptr) << "the glow is on the tablet";
    EXPECT_EQ(玉简->wp->数据->物品名, "《引气诀》");
    点光晕();
    ASSERT_EQ(光晕()->name(), "使用按钮");
    点光晕();
    EXPECT_FALSE(玩家().已习得功法.empty());
    点("关闭按钮");
    ASSERT_TRUE(等提示("功法"));
    点光晕();
    // A first technique goes into its free slot as it is learned: the hint shows where,
    // and goes with the panel.
    ASSERT_TRUE(等提示("装配"));
    EXPECT_EQ(光晕()->name(), "装配按钮");
    EXPECT_FALSE(玩家().已装配功法.empty());
    点("关闭按钮");
    ASSERT_TRUE(等提示("幻境"));
    点光晕();
    ASSERT_TRUE(等提示("选境"));
    点光晕();  // 青岚山谷
    ASSERT_TRUE(等提示("试炼"));
    点光晕();
    ASSERT_TRUE(等提示("入境"));
    ASSERT_EQ(光晕()->name(), "进入幻境按钮");
    点光晕();
    ASSERT_EQ(当前提示(), "入境") << "the notice is part of the way in";
    ASSERT_EQ(光晕()->name(), "入境确认按钮");
    点光晕();
    等到场景(场景编号::幻境);

    // The map: the first node, then the search at the evacuation's node.
    ASSERT_TRUE(等提示("地图"));
    std::optional<engine::Vec2> 溪畔;
    for (int i = 0; i < 600 && !(溪畔 = 地图点击::节点点击位置("溪畔")); ++i)
        帧();
    ASSERT_TRUE(溪畔);
    app->input().tap(*溪畔);
    帧(4);
    ASSERT_TRUE(等提示("搜索", 1200)) << "now: " << 当前提示();
    点光晕();
    ASSERT_TRUE(等提示("拾取"));
    物品逻辑* 物品 = 揭示的物品("仓库网格");
    ASSERT_NE(物品, nullptr);
    拖到光晕(*物品);
    EXPECT_FALSE(玩家().玩家背包.empty());
    ASSERT_TRUE(等提示("命匣"));
    // The most precious find goes into the casket, from the container or the backpack.
    物品 = 揭示的物品("仓库网格");
    if (!物品) 物品 = 揭示的物品("背包网格");
    ASSERT_NE(物品, nullptr);
    拖到光晕(*物品);
    EXPECT_FALSE(玩家().玩家命匣.empty());
    点("关闭按钮");
    ASSERT_TRUE(等提示("撤离点"));
    ASSERT_EQ(光晕()->name(), "倒计时撤离");
    点光晕();
    ASSERT_TRUE(等提示("撤离"));
    点光晕();
    等到场景(场景编号::洞府);

    // Home: what was brought out is sold or stored.
    ASSERT_TRUE(等提示("归来"));
    EXPECT_EQ(玩家().累积成功撤离, 1);
    点光晕();
    ASSERT_TRUE(等提示("存放"));
    物品 = 玩家().玩家背包.empty() ? 揭示的物品("命匣网格") : 揭示的物品("背包网格");
    ASSERT_NE(物品, nullptr);
    拖到(*物品, dynamic_cast<const 容器类*>(找("仓库网格")));
    帧(10);
    EXPECT_EQ(当前提示(), "");
    // Only the enemy's hints wait, for the first enemy met.
    EXPECT_TRUE(玩家().新手引导中);
    EXPECT_EQ(玩家().已完成引导.size(), 18u);

    const std::vector<std::string> 顺序{"商会", "玉简", "仓库",   "研读", "功法", "装配",
                                        "幻境", "选境", "试炼",   "入境", "地图", "搜索",
                                        "拾取", "命匣", "撤离点", "撤离", "归来", "存放"};
    EXPECT_EQ(出现过, 顺序) << "each hint once, in order (no enemy met on this way)";
}

TEST_F(引导测试, 做过的提示重启后不再出现重新引导后从头再来) {
    新建人物();
    ASSERT_TRUE(等提示("商会"));
    点光晕();
    ASSERT_TRUE(等提示("玉简"));
    点("关闭按钮");
    ASSERT_TRUE(存档系统::保存游戏());

    开游戏();
    出现过.clear();
    帧(60);
    EXPECT_EQ(当前提示(), "仓库") << "the guild's hint waits for the guild; the next one shows";
    EXPECT_EQ(std::ranges::count(出现过, "商会"), 0) << "a done hint stays done after a restart";
    点("商会面板按钮");
    EXPECT_TRUE(等提示("玉简")) << "a hint shown but not done comes again";
    点("关闭按钮");

    点("设置面板按钮");
    点("重新引导按钮");
    EXPECT_TRUE(等提示("商会")) << "重新引导 starts from the first hint";
    EXPECT_TRUE(玩家().入境须知);
}

TEST_F(引导测试, 轻点提示收起跳过引导则再无提示) {
    新建人物();
    ASSERT_TRUE(等提示("商会"));
    点(*找("引导提示"));
    EXPECT_TRUE(等提示("仓库")) << "the tapped hint counts as done, the next one comes";
    EXPECT_NE(std::ranges::find(玩家().已完成引导, "商会"), 玩家().已完成引导.end());

    新手引导::重新引导();
    ASSERT_TRUE(等提示("商会"));
    点("跳过引导按钮");
    帧(120);
    EXPECT_EQ(当前提示(), "");
    EXPECT_FALSE(玩家().新手引导中);
    EXPECT_EQ(玩家().灵石, 500) << "the guide pays nothing";
}

TEST_F(引导测试, 旧存档没有引导的键便算已经引导过) {
    std::filesystem::copy_file(fixtures_folder() + "/saves/run_ready.json",
                               folder.file("playerSave.json"));
    开游戏();
    for (const char* 面板 : {"商会面板按钮", "关闭按钮", "储物袋按钮", "关闭按钮"}) {
        点(面板);
        帧(30);
    }
    EXPECT_TRUE(出现过.empty());
    EXPECT_FALSE(玩家().新手引导中);
    EXPECT_FALSE(玩家().入境须知);
}

// What the notice says before the first run is paid for: the years it costs, the years
// and runs left after it, the casket rule and the three ways out.
TEST_F(引导测试, 入境须知说清代价失败与出路并可不再提示) {
    新建人物();
    点("跳过引导按钮");
    点("地图面板按钮");
    点("青岚山谷");
    点("试炼按钮");
    点("进入幻境按钮");  // warns: no technique equipped
    点("进入幻境按钮");
    ASSERT_NE(找("入境须知框"), nullptr);
    const std::string 文本 = dynamic_cast<engine::Text*>(找("入境须知文本"))->text();
    EXPECT_TRUE(文本.starts_with("此行耗寿1年，之后余寿79年，\n照此还能再入幻境79次。")) << 文本;
    EXPECT_NE(文本.find("只有命匣里的能带回"), std::string::npos) << 文本;
    EXPECT_NE(文本.find("余时不足150息即关闭"), std::string::npos) << 文本;
    EXPECT_NE(文本.find("需先击杀15个敌人"), std::string::npos) << 文本;

    点("入境取消按钮");
    EXPECT_EQ(找("入境须知框"), nullptr);
    EXPECT_EQ(玩家().已用寿命, 20) << "thinking again costs nothing";
    点("进入幻境按钮");
    点("不再提示开关");
    点("入境确认按钮");
    等到场景(场景编号::幻境);
    EXPECT_EQ(玩家().已用寿命, 21);
    EXPECT_FALSE(玩家().入境须知);
}

// The way back to what was learned: the page of the settings, its six pictures and the
// rules written from the numbers the game keeps.
TEST_F(引导测试, 设置里的玩法说明页有六幅图和三条规矩) {
    std::filesystem::copy_file(fixtures_folder() + "/saves/run_ready.json",
                               folder.file("playerSave.json"));
    开游戏();
    点("设置面板按钮");
    点("玩法说明按钮");
    for (int i = 1; i <= 6; ++i) {
        auto* 图 = dynamic_cast<engine::Image*>(找("玩法图" + std::to_string(i)));
        ASSERT_NE(图, nullptr) << i;
        EXPECT_TRUE(图->sprite()) << i;
    }
    const std::string 规则 = dynamic_cast<engine::Text*>(找("玩法规则"))->text();
    for (const char* 一句 :
         {"只有命匣里的能带回", "余时不足150息即关闭", "须先击杀15个敌人", "一世之初余寿80年"})
        EXPECT_NE(规则.find(一句), std::string::npos) << 一句;
    点("玩法说明关闭按钮");
    EXPECT_EQ(找("玩法说明页"), nullptr);
    EXPECT_NE(找("设置面板"), nullptr) << "back on the settings";
    点("玩法说明按钮");
    app->input().press_back();
    帧(3);
    EXPECT_EQ(找("玩法说明页"), nullptr) << "the back key closes the page first";
    EXPECT_NE(找("设置面板"), nullptr);
}

TEST(入境须知, 余寿与次数按这一处幻境的耗寿来算) {
    struct 例子 {
        int 寿命, 已用寿命, 消耗寿命;
        const char* 开头;
    };
    for (const 例子& 例 : {例子{100, 20, 1, "此行耗寿1年，之后余寿79年，\n照此还能再入幻境79次。"},
                           例子{130, 60, 3, "此行耗寿3年，之后余寿67年，\n照此还能再入幻境22次。"},
                           例子{100, 98, 2, "此行耗寿2年，之后余寿0年，\n照此还能再入幻境0次。"}}) {
        玩家数据 玩家;
        玩家.寿命 = 例.寿命;
        玩家.已用寿命 = 例.已用寿命;
        EXPECT_TRUE(地图面板逻辑::入境须知文本(玩家, 例.消耗寿命).starts_with(例.开头)) << 例.开头;
    }
}

}  // namespace
