// A new life at home, through the screens: buys 《引气诀》 and the makings of a pill in the
// merchant guild, learns the technique and the recipe from the detail box, crafts the
// pill, refines a treasure and sells an item, with every spirit stone accounted for.
#include <gtest/gtest.h>

#include <memory>

#include "data/item_registry.h"
#include "economy/crafting_panel.h"
#include "economy/economy_types.h"
#include "economy/merchant_guild_panel.h"
#include "economy/treasure_panel.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "inventory/grid_container.h"
#include "inventory/interaction_controller.h"
#include "inventory/inventory_test_support.h"
#include "inventory/inventory_types.h"
#include "inventory/item_description_box.h"
#include "inventory/item_detail_box.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "player/player_types.h"
#include "player/progression.h"
#include "player/progression_tables.h"
#include "shell/shell_types.h"
#include "shell/ui_manager.h"

namespace {

// Drives the real panels in a headless app. 搭建 builds a scene and stores its manager in 管理器, 面板
// opens a panel by name, and 点击 sends mouse input and then runs frames so that the panels react.
// Tests then compare the player's lists and money with what the screens show.
class 洞府经济测试 : public ::testing::Test {
  protected:
    static constexpr float 帧长 = 1.0f / 60;

    // Goes through 初始化, not the small fixture pack, so the prices and names asserted below follow
    // that content.
    static void SetUpTestSuite() { ASSERT_TRUE(物品数据管理器::实例().初始化().empty()); }

    void SetUp() override {
        // The panels are built from JSON layouts, so the widget types these name have to be
        // registered before one is opened.
        注册外壳布局类型();
        注册库存布局类型();
        注册经济布局类型();
        注册玩家布局类型();  // the crafting panel holds the insight-infusion button
        玩家->背包宽高 = {{5, 5}};
        玩家->命匣宽高 = {{2, 2}};
        玩家->法宝栏宽高 = {{3, 1}};
        ASSERT_TRUE(成长表格::加载(成长表格::默认文件(), 玩家->成长表).empty());
        初始化境界(*玩家);
        // Set after 初始化境界, so the tests start at level 1 whatever that call leaves.
        玩家->等级 = 玩家->境界 = 1;
        玩家->灵石 = 500;
        // Keeps the rolled stock of the merchant guild the same on each run.
        engine::random::seed(16);
        app = std::make_unique<engine::App>(
            std::make_unique<engine::HeadlessBackend>(engine::Vec2{1080, 1920}));
        // Scenes are numbered in the order they are added: 标题 is 0, 洞府 1 and 幻境 2. The tests load
        // them by these numbers.
        app->scenes().add("标题", [](engine::Node&) {});
        app->scenes().add("洞府", [this](engine::Node& 根) { 搭建(根); });
        app->scenes().add("幻境", [this](engine::Node& 根) { 搭建(根); });
        app->scenes().load_now(1);
        帧();
    }
    // Ends the scene while the player still exists, since open panels hold pointers to the
    // player's lists.
    void TearDown() override { app.reset(); }

    // Runs again on each scene load and replaces 管理器, so a panel or manager kept from the previous
    // scene must not be used afterwards.
    void 搭建(engine::Node& 根) {
        根.add_child<engine::EventSystem>();
        auto& 画布 = 根.add_child<engine::Canvas>("画布");
        auto& 面板层 = 画布.add_child<engine::Widget>("面板层");
        auto& 消息层 = 画布.add_child<engine::Widget>("消息层");
        面板层.fill_parent();
        消息层.fill_parent();
        管理器 = &根.add_child<UI管理器>(
            UI管理器::场景设置{&面板层,
                               &消息层,
                               nullptr,
                               "ui/toast.json",
                               {"ui/panels/merchant_guild.json", "ui/panels/crafting.json",
                                "ui/inventory/container_panel.json"}});
    }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i)
            app->step(帧长);
    }
    // Press and release fall in different frames, so the interface sees both. The 70 frames that
    // follow last about 1.17 seconds.
    void 点击(engine::Vec2 p) {
        app->input().mouse_press(p);
        帧();
        app->input().mouse_release(p);
        // Past the double-tap window, so the next tap on the same item opens its box again.
        帧(70);
    }
    void 点击(engine::Widget& 部件) { 点击(部件.screen_rect().center()); }
    template <class T = engine::Button>
    T& 元素(engine::Widget& 根, const std::string& 名称) {
        T* 找到 = dynamic_cast<T*>(根.find_descendant(名称));
        // EXPECT, because ASSERT works only in functions returning void. A missing widget is
        // reported here before the reference to it is used.
        EXPECT_NE(找到, nullptr) << 名称;
        return *找到;
    }
    template <class T>
    T& 面板(const std::string& 名称) {
        管理器->打开面板(名称);
        帧();
        // at throws if the panel did not open, which ends the test with an error instead of using
        // an empty pointer.
        return *dynamic_cast<T*>(管理器->面板字典.at(名称));
    }

    // The first goods cell of a category tab.
    商品格子逻辑& 首个商品(商会面板逻辑& 商会, int 类型, const std::string& 物品名) {
        // The tab is chosen and a frame run before the cells are read, so the cell returned
        // belongs to this category.
        商会.显示商品(类型);
        帧();
        EXPECT_FALSE(商会.格子组.empty());
        商品格子逻辑& 格子 = *商会.格子组.front();
        // Guards the purchases that follow: a different first item would otherwise show up only as
        // a wrong balance.
        EXPECT_EQ(格子.物品->物品名, 物品名);
        return 格子;
    }

    // Opens an item's detail box in the warehouse page and taps one of its buttons.
    void 简介框操作(容器面板逻辑& 仓库面板, const std::string& 物品名, const std::string& 按钮) {
        // With several copies in the warehouse, the last one in the list is used.
        物品实例* 物品 = nullptr;
        for (const auto& 一件 : 玩家->一号仓库)
            if (一件->数据->物品名 == 物品名) 物品 = 一件.get();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(物品, nullptr) << 物品名;
        点击(*仓库面板.当前容器->图标(*物品));
        auto* 框 = dynamic_cast<物品简介框逻辑*>(仓库面板.控制器->简介框());
        ASSERT_NE(框, nullptr) << 物品名;
        点击(元素(*框, 按钮));
    }
    int 件数(const std::string& 物品名) {
        int n = 0;
        for (const auto& 一件 : 玩家->一号仓库)
            n += 一件->数据->物品名 == 物品名;
        return n;
    }

    测试玩家 玩家;
    std::unique_ptr<engine::App> app;
    UI管理器* 管理器 = nullptr;
};

TEST_F(洞府经济测试, ANewLifeBuysLearnsCraftsRefinesAndSells) {
    auto& 商会 = 面板<商会面板逻辑>("商会面板");
    ASSERT_FALSE(玩家->随机商品.empty()) << "the first opening rolls a stock";
    EXPECT_EQ(玩家->刷新次数, 3) << "without spending a refresh";
    点击(元素(首个商品(商会, 6, "《引气诀》"), "购买按钮"));
    点击(元素(首个商品(商会, 9, "丹方·回春"), "购买按钮"));
    for (int i = 0; i < 3; ++i)
        点击(元素(首个商品(商会, 1, "灵草"), "购买按钮"));
    EXPECT_EQ(玩家->灵石, 500 - 100 - 50 - 3 * 12);
    EXPECT_EQ(件数("灵草"), 3);
    管理器->关闭面板();

    // A treasure found in a run waits in the warehouse.
    玩家->一号仓库.push_back(新物品(*物品数据管理器::实例().获取物品数据("青锋剑"), 2, 5));
    auto& 仓库面板 = 面板<容器面板逻辑>("容器面板");
    仓库面板.显示(&玩家->一号仓库, 6, 20, "仓库");
    帧();
    简介框操作(仓库面板, "《引气诀》", "使用按钮");
    ASSERT_EQ(玩家->已习得功法.size(), 1u);
    EXPECT_EQ(玩家->已装配功法, 玩家->已习得功法);
    简介框操作(仓库面板, "丹方·回春", "使用按钮");
    EXPECT_EQ(玩家->已解锁配方.size(), 2u);
    EXPECT_EQ(件数("《引气诀》") + 件数("丹方·回春"), 0);
    管理器->关闭面板();

    // The first level of alchemy comes from insight poured into the craft.
    处理技艺升级(*玩家, 玩家->炼丹经验, 玩家->炼丹等级, 1000);
    auto& 炼制 = 面板<制造面板逻辑>("制造面板");
    ASSERT_FALSE(炼制.格子组.empty());
    点击(*炼制.格子组.front());
    ASSERT_NE(炼制.当前配方, nullptr);
    EXPECT_EQ(炼制.当前配方->配方名称, "回春丹丹方");
    点击(*炼制.制造按钮);
    EXPECT_EQ(件数("灵草"), 0);
    EXPECT_EQ(件数("回春丹"), 2);
    EXPECT_EQ(玩家->炼丹经验, 2 * 40);
    管理器->关闭面板();

    auto& 再开仓库 = 面板<容器面板逻辑>("容器面板");
    再开仓库.显示(&玩家->一号仓库, 6, 20, "仓库");
    帧();
    简介框操作(再开仓库, "青锋剑", "法宝按钮");
    ASSERT_NE(再开仓库.法宝面板, nullptr);
    EXPECT_TRUE(再开仓库.控制器->法宝面板打开中());
    点击(元素(*再开仓库.法宝面板, "精炼按钮"));
    const 物品实例& 剑 = *dynamic_cast<法宝属性面板&>(*再开仓库.法宝面板).法宝;
    EXPECT_EQ(剑.品阶, 2);
    EXPECT_EQ(剑.物品价值, 40 + 8);
    点击(元素(*再开仓库.法宝面板, "法宝关闭按钮"));
    EXPECT_FALSE(再开仓库.控制器->法宝面板打开中());

    简介框操作(再开仓库, "回春丹", "卖出按钮");
    EXPECT_EQ(件数("回春丹"), 1);
    EXPECT_EQ(玩家->灵石, 500 - 100 - 50 - 36 - 8 + 40);
}

TEST_F(洞府经济测试, TheDetailBoxOffersWhatTheSceneAllows) {
    struct 情形 {
        int 场景;
        const char* 物品;
        bool 使用, 卖出, 法宝;
    };
    // Scene 1 allows selling, and offers the treasure button for the sword alone. In scene 2
    // nothing can be sold or refined and a technique cannot be learned, but a pill can still be
    // taken.
    for (const 情形& 例 : {
             情形{1, "青锋剑", false, true, true},
             情形{1, "回春丹", true, true, false},
             情形{1, "《引气诀》", true, true, false},
             情形{2, "青锋剑", false, false, false},
             情形{2, "回春丹", true, false, false},
             情形{2, "《引气诀》", false, false, false},
         }) {
        SCOPED_TRACE(std::string(例.物品) + " in scene " + std::to_string(例.场景));
        // Reloading gives each case a new manager and panel, so no button state carries over.
        app->scenes().load_now(例.场景);
        帧();
        // Leaves the item under test alone in the warehouse, at the cell that is tapped.
        玩家->一号仓库.clear();
        玩家->一号仓库.push_back(新物品(*物品数据管理器::实例().获取物品数据(例.物品), 0, 0));
        auto& 仓库面板 = 面板<容器面板逻辑>("容器面板");
        仓库面板.显示(&玩家->一号仓库, 6, 20, "仓库");
        帧();
        点击(*仓库面板.当前容器->图标(*玩家->一号仓库.front()));
        auto* 框 = dynamic_cast<物品简介框逻辑*>(仓库面板.控制器->简介框());
        ASSERT_NE(框, nullptr);
        EXPECT_EQ(框->使用按钮->active_self(), 例.使用);
        EXPECT_EQ(框->卖出按钮->active_self(), 例.卖出);
        EXPECT_EQ(框->法宝按钮->active_self(), 例.法宝);
        EXPECT_TRUE(框->find("次数标签")->active_self()) << "these kinds show their uses";
        管理器->关闭面板();
        帧();
    }
}

TEST_F(洞府经济测试, ADescriptionBoxStaysForAPressOnItAndGoesForOneOutside) {
    auto& 商会 = 面板<商会面板逻辑>("商会面板");
    商品格子逻辑& 格子 = 首个商品(商会, 6, "《引气诀》");
    点击(*格子.图标);
    auto 框组 = 管理器->面板层->find_all_in_children<物品描述框>(false);
    ASSERT_EQ(框组.size(), 1u);
    物品描述框& 框 = *框组.front();
    EXPECT_EQ(框.wp, 格子.物品);
    EXPECT_GT(框.screen_rect().center().x, 格子.screen_rect().center().x)
        << "a cell in the left half opens its box to the right";
    // The reference turns null once the widget is destroyed, so the end of the box can be checked
    // without touching 框 again.
    engine::WidgetRef 引用(&框);
    点击(框.screen_rect().center());
    EXPECT_TRUE(引用.get());
    // Close to the top right corner of the 1080 wide screen, clear of the box.
    点击(engine::Vec2{1060, 20});
    EXPECT_FALSE(引用.get());
}

TEST_F(洞府经济测试, SelectingAMarkedRecipeTurnsTheToggleOnWithoutChangingTheMarks) {
    const 配方数据* 回春 = 物品数据管理器::实例().获取配方数据("回春丹丹方");
    const 配方数据* 回灵 = 物品数据管理器::实例().获取配方数据("回灵丹丹方");
    玩家->已解锁配方 = {回春, 回灵};
    玩家->自动购买配方 = {回灵};
    auto& 炼制 = 面板<制造面板逻辑>("制造面板");
    ASSERT_EQ(炼制.格子组.size(), 2u);
    EXPECT_FALSE(炼制.自动购买按钮->active_self()) << "nothing selected yet";
    点击(*炼制.格子组[1]);
    // The panel sets the toggle itself to match the mark. That must not act like a tap by the
    // player, which would change the list checked next.
    EXPECT_TRUE(炼制.自动购买按钮->is_on());
    EXPECT_EQ(玩家->自动购买配方, std::vector<const 配方数据*>{回灵});
    点击(*炼制.格子组[0]);
    EXPECT_FALSE(炼制.自动购买按钮->is_on());
    点击(*炼制.自动购买按钮);
    // A tap does change the marks, and the new recipe goes to the end.
    EXPECT_EQ(玩家->自动购买配方, (std::vector<const 配方数据*>{回灵, 回春}));
}

// A craft with no recipe known says where recipes come from, instead of an empty list.
TEST_F(洞府经济测试, ACraftWithoutRecipesSaysWhereTheyComeFrom) {
    auto& 空 = 面板<制造面板逻辑>("制造面板");
    EXPECT_TRUE(空.无配方提示->active_self());
    管理器->关闭面板();
    // Changed while the panel is closed; opening it again builds the list from the new recipes.
    玩家->已解锁配方 = {物品数据管理器::实例().获取配方数据("回春丹丹方")};
    auto& 炼制 = 面板<制造面板逻辑>("制造面板");
    ASSERT_EQ(炼制.格子组.size(), 1u);
    EXPECT_FALSE(炼制.无配方提示->active_self());
    // The known recipe belongs to alchemy, so it does not keep the hint hidden here.
    炼制.境界Dropdown->set_value(1);  // artifact refining: none known
    帧();
    EXPECT_TRUE(炼制.格子组.empty());
    EXPECT_TRUE(炼制.无配方提示->active_self());
}

// Another craft chosen in the selector leaves no recipe of the old one selected (crafting
// it would check the wrong craft's level) and shows its own list from the top.
TEST_F(洞府经济测试, ChoosingAnotherCraftClearsTheSelectionAndScrollsTheListUp) {
    const 配方数据* 回春 = 物品数据管理器::实例().获取配方数据("回春丹丹方");
    // The same recipe twelve times is enough, since each entry gets its own cell.
    玩家->已解锁配方.assign(12, 回春);  // more than the list shows at once
    auto& 炼制 = 面板<制造面板逻辑>("制造面板");
    EXPECT_FALSE(炼制.补齐按钮->interactable()) << "nothing chosen to buy for";
    点击(*炼制.格子组.front());
    ASSERT_EQ(炼制.当前配方, 回春);
    EXPECT_TRUE(炼制.补齐按钮->interactable());
    // 0 is the bottom of the list and 1 the top, so this scrolls all the way down before the craft
    // changes.
    炼制.配方滚动->set_vertical_normalized_position(0);
    炼制.境界Dropdown->set_value(1);
    帧();
    EXPECT_EQ(炼制.当前配方, nullptr);
    EXPECT_FALSE(炼制.制造按钮->interactable());
    EXPECT_FALSE(炼制.补齐按钮->interactable());
    EXPECT_TRUE(炼制.材料格子组.empty());
    EXPECT_TRUE(炼制.物品名->text().empty());
    // Back to the long list, where a scroll position left at the bottom would show.
    炼制.境界Dropdown->set_value(0);
    帧();
    EXPECT_FLOAT_EQ(炼制.配方滚动->vertical_normalized_position(), 1);
}

TEST_F(洞府经济测试, AMaterialCellCountsTheWarehousesOnlyAndShowsAShortfallInYellow) {
    const 配方数据* 回春 = 物品数据管理器::实例().获取配方数据("回春丹丹方");  // 灵草 × 3
    const 物品数据& 灵草 = *物品数据管理器::实例().获取物品数据("灵草");
    玩家->已解锁配方 = {回春};
    玩家->一号仓库.push_back(新物品(灵草, 0, 0));
    玩家->一号仓库.push_back(新物品(灵草, 0, 1));
    玩家->玩家背包.push_back(新物品(灵草, 0, 0));
    auto& 炼制 = 面板<制造面板逻辑>("制造面板");
    点击(*炼制.格子组.front());
    ASSERT_EQ(炼制.材料格子组.size(), 1u);
    const engine::Text& 数量 = *炼制.材料格子组.front()->材料数量;
    EXPECT_EQ(数量.text(), "2/3");
    EXPECT_EQ(数量.color(), (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(炼制.配方描述->text(), "灵草*3=回春丹*2");
    EXPECT_EQ(炼制.所需等级->text(), "需炼丹1阶");
    EXPECT_EQ(炼制.所需等级->color(), engine::Color::hex(0xB62F2F)) << "level 0 is short of it";

    // 一键补齐 is refused before paying while the level is short; with the level, the herb in
    // the backpack is not bought again but named, since crafting takes from the warehouses.
    玩家->灵石 = 500;
    点击(*炼制.补齐按钮);
    EXPECT_EQ(玩家->灵石, 500);
    EXPECT_EQ(玩家->计算物品总数(&灵草), 2);
    处理技艺升级(*玩家, 玩家->炼丹经验, 玩家->炼丹等级, 1000);
    点击(*炼制.补齐按钮);
    EXPECT_EQ(玩家->灵石, 500) << "the third herb is in the backpack";
    EXPECT_EQ(玩家->计算物品总数(&灵草), 2);

    玩家->二号仓库.push_back(新物品(灵草, 0, 0));
    帧();
    EXPECT_EQ(数量.text(), "3/3");
    EXPECT_EQ(数量.color(), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
