// The battle screen in a headless App: the panel from its layout, a battle started on its
// controller, and what the player sees and taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "combat/auto_battle.h"
#include "combat/battle_item_bar.h"
#include "combat/battle_manager.h"
#include "combat/battle_panel.h"
#include "combat/buff_icon.h"
#include "combat/cast_button.h"
#include "combat/combat_types.h"
#include "combat/combatant.h"
#include "combat/combatant_readout.h"
#include "combat/item_use_button.h"
#include "combat/portrait_shake.h"
#include "combat/status_text.h"
#include "combat/treasure_slot.h"
#include "combat_test_support.h"
#include "data/item_definition.h"
#include "data/item_instance.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/format.h"
#include "engine/headless/headless_backend.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/inventory_types.h"
#include "inventory/item_description_box.h"
#include "player/player_state.h"
#include "run/map_enemy.h"
#include "shell/shell_types.h"
#include "shell/toast.h"
#include "shell/ui_manager.h"

namespace {

class BattleScreenTest : public ::testing::Test {
  protected:
    static constexpr float 帧长 = 1.0f / 60;

    void SetUp() override {
        载入战斗测试定义();
        注册外壳布局类型();
        注册战斗布局类型();
        注册库存布局类型();
        ASSERT_TRUE(玩家.登记为实例());
        玩家.姓名 = "陆青崖";
        玩家.气血上限 = 玩家.当前气血 = 500;
        玩家.法力上限 = 玩家.当前法力 = 100;
        玩家.施法速度 = 100, 玩家.施法威力 = 100, 玩家.施法消耗 = 100, 玩家.遁速 = 30;
        for (const char* 名 : {"神剑", "火球"})
            玩家.已装配术法.push_back(std::make_shared<功法实例>(&测试功法(名)));
        auto 剑 = std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据("青锋剑"));
        剑->境界 = 1, 剑->品阶 = 0;  // casts every 2.5 s, after the player's first turn
        玩家.玩家法宝袋.push_back(std::move(剑));
        敌人.人物名称 = "木人";
        敌人.气血上限 = 敌人.当前气血 = 250;
        敌人.法力上限 = 敌人.当前法力 = 100;
        敌人.施法速度 = 50, 敌人.遁速 = 20;

        app = std::make_unique<engine::App>(
            std::make_unique<engine::HeadlessBackend>(engine::Vec2{1080, 1920}));
        app->scenes().add("幻境", [this](engine::Node& 根) {
            根.add_child<engine::EventSystem>();
            auto& 画布 = 根.add_child<engine::Canvas>("画布");
            auto& 面板层 = 画布.add_child<engine::Widget>("面板层");
            auto& 消息层 = 画布.add_child<engine::Widget>("消息层");
            面板层.fill_parent();
            消息层.fill_parent();
            界面 = &根.add_child<UI管理器>(UI管理器::场景设置{
                &面板层, &消息层, nullptr, "ui/toast.json", {"ui/panels/battle.json"}});
        });
        app->scenes().load_now(0);
        帧();
        面板 = dynamic_cast<战斗面板逻辑*>(界面->面板字典.at("战斗面板"));
        ASSERT_NE(面板, nullptr);
    }
    void TearDown() override { app.reset(); }

    void 帧(int n = 1) {
        for (int i = 0; i < n; ++i)
            app->step(帧长);
    }
    // Presses and releases at the centre, so whatever lies on top there gets the tap, which need
    // not be 部件. Press and release fall in different frames, and two more let the resulting
    // changes reach the screen.
    void 点击(engine::Widget& 部件) {
        const engine::Vec2 p = 部件.screen_rect().center();
        app->input().mouse_press(p);
        帧();
        app->input().mouse_release(p);
        帧(2);
    }
    // The panel holds the controller that 实例 returns. The frame after the start lets buttons,
    // slots and bars show the new battle before a test reads them.
    void 开战() {
        界面->打开面板("战斗面板");
        战斗管理器::实例()->战斗初始化(敌人);
        帧();
    }
    template <class T>
    std::vector<T*> 全部(engine::Node& 根) {
        std::vector<T*> 结果;
        // Widgets marked for removal can still be found in the tree, so they are left out; counts
        // taken right after a tap depend on it.
        for (T* t : 根.find_all_in_children<T>(false))
            if (!t->destroy_pending()) 结果.push_back(t);
        return 结果;
    }

    玩家数据 玩家;
    地图敌人 敌人;
    std::unique_ptr<engine::App> app;
    UI管理器* 界面 = nullptr;
    战斗面板逻辑* 面板 = nullptr;
};

TEST_F(BattleScreenTest, TheControllerOfTheSceneIsTheOneInTheBattlePanel) {
    EXPECT_EQ(战斗管理器::实例(), 面板->管理器);
    EXPECT_EQ(面板->管理器->玩家属性->表现, 面板->玩家信息);
}

TEST_F(BattleScreenTest, AFightShowsBothSidesButtonsSlotsLogAndStatusTexts) {
    开战();
    战斗管理器& 管理器 = *面板->管理器;
    const auto 按钮 = 全部<施法按钮逻辑>(*面板->术法栏);
    ASSERT_EQ(按钮.size(), 2u);
    EXPECT_EQ(按钮[0]->术法名称->text(), "神剑");
    EXPECT_EQ(按钮[0]->术法威力->text(), "术法威力:100");
    EXPECT_EQ(按钮[1]->术法消耗->text(), "法力消耗:30");
    EXPECT_EQ(全部<战斗法宝格子>(*面板).size(), 1u);
    EXPECT_EQ(面板->敌人信息->人物血量->text(), "250/250");

    // The first turn is due at 2 s; the limit of 5 ends the loop if it fails to come, and the
    // check below reports it.
    while (!管理器.玩家能否施法 && 管理器.战斗开始时间 < 5)
        帧();
    ASSERT_TRUE(管理器.玩家能否施法);
    // One blow of 100: 250 falls to 150, and 150 / 250 fills the bar to 0.6.
    点击(*按钮[0]);
    EXPECT_FALSE(管理器.玩家能否施法);
    EXPECT_EQ(面板->敌人信息->人物血量->text(), "150/250");
    EXPECT_FLOAT_EQ(面板->敌人信息->人物血条UI->fill_amount(), 0.6f);
    EXPECT_TRUE(面板->敌人信息->抖动->是否正在抖动());
    const auto 状态 = 全部<状态文本逻辑>(*面板->敌人信息->人物头像);
    ASSERT_FALSE(状态.empty());
    EXPECT_EQ(状态.back()->text(), "气血-100");
    EXPECT_EQ(状态.back()->color(), 状态文本逻辑::颜色(3));
    const auto 日志 = 全部<engine::Text>(*面板->日志内容);
    ASSERT_FALSE(日志.empty());
    EXPECT_EQ(日志.back()->text(), 管理器.日志文本.back());

    // A status text rises and is gone after its time.
    const engine::WidgetRef 文字 = 状态.back();
    const float 起 = 状态.back()->anchored_position().y;
    // Half a second on, the text must still be there and higher up; a further second later it must
    // be gone.
    帧(30);
    // The WidgetRef turns null once its widget is destroyed, where the plain pointer in 状态 would
    // dangle.
    ASSERT_NE(文字.get(), nullptr);
    EXPECT_GT(文字.get()->anchored_position().y, 起);
    帧(60);
    EXPECT_EQ(文字.get(), nullptr);
}

// A spell cooling down looks it: its icon is emptied and refills as the turns pass, the
// turns left show on it, and the button is dimmed even on the player's turn; ready again,
// it shows whole and bright.
TEST_F(BattleScreenTest, ASpellButtonShowsItsCooldownUntilItIsReady) {
    敌人.气血上限 = 敌人.当前气血 = 5000;  // the treasure's hits do not end it early
    开战();
    战斗管理器& 管理器 = *面板->管理器;
    施法按钮逻辑& 火球 = *全部<施法按钮逻辑>(*面板->术法栏)[1];
    const auto 等回合 = [&] {
        for (int 帧数 = 0; !管理器.玩家能否施法 && 帧数 < 3000; ++帧数)
            帧();
        ASSERT_TRUE(管理器.玩家能否施法);
    };
    等回合();
    EXPECT_EQ(火球.冷却回合->text(), "");
    EXPECT_FLOAT_EQ(火球.冷却->fill_amount(), 1.0f);
    EXPECT_EQ(火球.color(), engine::Color::white());

    点击(火球);  // cools for 2 turns, one of them spent by this turn's end
    等回合();
    ASSERT_EQ(火球.术法->剩余冷却回合, 1);
    EXPECT_EQ(火球.冷却回合->text(), "1回合");
    EXPECT_FLOAT_EQ(火球.冷却->fill_amount(), 0.5f);
    EXPECT_NE(火球.color(), engine::Color::white());
    点击(火球);  // refused with its reason, and the turn stays the player's
    EXPECT_TRUE(管理器.玩家能否施法);

    管理器.跳过();
    等回合();
    EXPECT_EQ(火球.冷却回合->text(), "");
    EXPECT_FLOAT_EQ(火球.冷却->fill_amount(), 1.0f);
    EXPECT_EQ(火球.color(), engine::Color::white());
}

// The run's clock shows on the battle screen while a run is under way, as the realm map
// shows it, and nothing outside a run.
TEST_F(BattleScreenTest, TheBattleScreenShowsTheRunsClockInARun) {
    struct 一次副本 : 副本接口 {
        float 秒 = 0;
        float 剩余时间() const override { return 秒; }
        void 设置剩余时间(float s) override { 秒 = s; }
        int 本轮击杀数() const override { return 0; }
        int 带入物品价值() const override { return 0; }
        std::string 幻境名称() const override { return "青岚山谷"; }
        void 判负离开(int) override {}
    } 副本;
    开战();
    EXPECT_EQ(面板->剩余时间->text(), "");
    副本.秒 = 431.6f;
    玩家.当前副本 = &副本;
    帧();
    EXPECT_EQ(面板->剩余时间->text(), "幻境剩余时间:432");
    副本.秒 = -0.4f;  // the last frame before the run fails reads 0, not "-0"
    帧();
    EXPECT_EQ(面板->剩余时间->text(), "幻境剩余时间:0");
    玩家.当前副本 = nullptr;
    帧();
    EXPECT_EQ(面板->剩余时间->text(), "");
}

// A burst of hits on the enemy, whose portrait sits at the screen's left edge: each number
// shows whole on the screen and none covers another while they rise.
TEST_F(BattleScreenTest, StatusTextsOfABurstOfHitsNeitherCoverEachOtherNorLeaveTheScreen) {
    开战();
    面板->管理器->时间能否流逝 = false;  // only these six
    engine::Widget& 头像 = *面板->敌人信息->人物头像;
    for (int i = 0; i < 6; ++i)
        面板->管理器->生成状态文本("气血-" + std::to_string(100 + i), 3, &头像);
    帧();
    const engine::Rect 屏幕 = 面板->screen_rect();
    for (int 步 = 0; 步 < 3; ++步, 帧(10)) {
        const auto 文字 = 全部<状态文本逻辑>(头像);
        ASSERT_EQ(文字.size(), 6u);
        for (std::size_t i = 0; i < 文字.size(); ++i) {
            const engine::Rect a = 文字[i]->screen_rect();
            EXPECT_TRUE(屏幕.contains(a.min()) && 屏幕.contains(a.max())) << 文字[i]->text();
            for (std::size_t j = i + 1; j < 文字.size(); ++j) {
                const engine::Rect b = 文字[j]->screen_rect();
                // Each pair is compared once. Two rectangles cover each other when their spans
                // cross on both axes by more than one unit: with a ending at 100, b starting at 99
                // passes, and at 98 it fails if they also cross vertically.
                EXPECT_FALSE(a.x < b.max().x - 1 && b.x < a.max().x - 1 && a.y < b.max().y - 1 &&
                             b.y < a.max().y - 1)
                    << 文字[i]->text() << " covers " << 文字[j]->text();
            }
        }
    }
}

// A number rising from the portrait passes over its side's bars and buff row, in front of
// them, not behind.
TEST_F(BattleScreenTest, StatusTextsAreDrawnInFrontOfTheirSidesBars) {
    开战();
    面板->管理器->生成状态文本("气血-100", 3, 面板->敌人信息->人物头像);
    帧();
    const auto 命令 = engine::build_draw_list(*app);
    // Commands are in painting order, so a later index lies in front. A widget without a command
    // gets the list's size, which fails the comparisons below: the text's index must be under that
    // size, and each bar's under the text's.
    const auto 位置 = [&](const engine::Node* 部件) {
        for (std::size_t i = 0; i < 命令.size(); ++i) {
            const engine::Node* 源 = nullptr;
            if (auto* 图 = std::get_if<engine::ImageDraw>(&命令[i])) 源 = 图->source;
            if (auto* 字 = std::get_if<engine::TextDraw>(&命令[i])) 源 = 字->source;
            if (源 == 部件) return i;
        }
        return 命令.size();
    };
    const auto 文字 = 全部<状态文本逻辑>(*面板->敌人信息->人物头像);
    ASSERT_EQ(文字.size(), 1u);
    const std::size_t 字序 = 位置(文字[0]);
    ASSERT_LT(字序, 命令.size());
    for (const char* 名 : {"敌人血条", "敌人气血", "敌人法力条", "敌人名称"})
        EXPECT_GT(字序, 位置(面板->bind<engine::Widget>(名))) << 名;
}

// The bar lists what may be used in battle, each with its uses left; a tap takes the pill,
// a tap on its picture describes it, and the last use takes it off the bar.
TEST_F(BattleScreenTest, TheItemBarShowsEachPillWithItsUsesLeft) {
    const auto& 注册表 = 物品数据管理器::实例();
    auto 丹 = std::make_unique<物品实例>(注册表.获取物品数据("回气丹"));
    丹->最大耐久 = 丹->剩余使用次数 = 2;
    玩家.玩家背包.push_back(std::move(丹));
    // Not usable in battle, so it must stay off the bar and remain as the one item at the end.
    玩家.玩家背包.push_back(std::make_unique<物品实例>(注册表.获取物品数据("护心镜")));
    玩家.丹毒上限 = 5;
    开战();
    点击(*面板->bind<engine::Widget>("物品栏按钮"));
    ASSERT_TRUE(面板->物品栏->active_in_hierarchy());
    auto 按钮 = 全部<物品使用按钮逻辑>(*面板->物品栏);
    ASSERT_EQ(按钮.size(), 1u) << "only the pill may be used in battle";
    EXPECT_EQ(按钮[0]->物品名称->text(), "回气丹");
    EXPECT_EQ(按钮[0]->剩余次数->text(), "剩余使用次数:2/2");

    面板->管理器->玩家属性->当前法力 = 0;
    点击(*按钮[0]);
    EXPECT_EQ(面板->管理器->玩家属性->当前法力, 75);
    按钮 = 全部<物品使用按钮逻辑>(*面板->物品栏);
    ASSERT_EQ(按钮.size(), 1u);
    EXPECT_EQ(按钮[0]->剩余次数->text(), "剩余使用次数:1/2");

    // The picture takes the tap for itself instead of passing it to the entry around it, so no use
    // is spent.
    点击(*按钮[0]->物品图标);
    const auto 描述 = 全部<物品描述框>(*界面->面板层);
    ASSERT_EQ(描述.size(), 1u);
    EXPECT_EQ(描述[0]->wp, 玩家.玩家背包.front()->数据);
    EXPECT_EQ(面板->管理器->玩家属性->当前法力, 75) << "the picture only describes";

    // The second use finishes the pill: the entry goes and so does the item, leaving just 护心镜.
    点击(*按钮[0]);
    EXPECT_TRUE(全部<物品使用按钮逻辑>(*面板->物品栏).empty());
    EXPECT_EQ(玩家.玩家背包.size(), 1u);
}

// Opened with nothing usable in the backpack, the bar says so instead of showing nothing;
// also once the last pill is used up and the bar is opened again.
TEST_F(BattleScreenTest, AnEmptyItemBarSaysThereIsNothingToUse) {
    const auto 提示数 = [&] {
        int n = 0;
        for (auto* 框 : 全部<提醒框逻辑>(*界面->消息层))
            n += 框->消息() == "背包中没有可在战斗中使用的物品";
        return n;
    };
    auto 丹 = std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据("回气丹"));
    丹->最大耐久 = 丹->剩余使用次数 = 1;
    玩家.玩家背包.push_back(std::move(丹));
    玩家.丹毒上限 = 5;
    开战();
    点击(*面板->bind<engine::Widget>("物品栏按钮"));
    EXPECT_EQ(提示数(), 0);
    面板->管理器->玩家属性->当前法力 = 0;
    点击(*全部<物品使用按钮逻辑>(*面板->物品栏).at(0));
    EXPECT_EQ(提示数(), 0) << "using the last pill is not opening the bar";
    点击(*面板->bind<engine::Widget>("物品栏按钮"));  // closes it
    点击(*面板->bind<engine::Widget>("物品栏按钮"));
    EXPECT_EQ(提示数(), 1);
}

TEST_F(BattleScreenTest, TheEndPanelClosesTheBattleWithItsButton) {
    敌人.当前气血 = 1;
    开战();
    战斗管理器& 管理器 = *面板->管理器;
    while (!管理器.玩家能否施法 && !管理器.结束战斗)
        帧();
    // The battle may be over before the player gets a turn, and then there is no spell left to
    // cast.
    if (!管理器.结束战斗) 点击(*全部<施法按钮逻辑>(*面板->术法栏)[0]);
    帧();
    ASSERT_TRUE(面板->结束面板->active_in_hierarchy());
    EXPECT_EQ(面板->结束文本->text(), "战斗胜利!");
    点击(*面板->bind<engine::Widget>("结束按钮"));
    EXPECT_FALSE(面板->active_self());
    EXPECT_EQ(界面->当前面板, nullptr);
}

// "胜 利" rises over the dimmed screen above the end panel's box, never across its text or
// its button, for as long as it shows.
TEST_F(BattleScreenTest, TheVictoryFlourishStaysClearOfTheEndPanel) {
    敌人.当前气血 = 1;
    开战();
    战斗管理器& 管理器 = *面板->管理器;
    while (!管理器.玩家能否施法 && !管理器.结束战斗)
        帧();
    if (!管理器.结束战斗) 点击(*全部<施法按钮逻辑>(*面板->术法栏)[0]);
    帧();
    ASSERT_TRUE(面板->结束面板->active_in_hierarchy());
    const auto 特效 = 全部<状态文本逻辑>(*面板);
    const auto 胜字 =
        std::find_if(特效.begin(), 特效.end(), [](auto* 字) { return 字->text() == "胜 利"; });
    ASSERT_NE(胜字, 特效.end());
    const engine::WidgetRef 字 = *胜字;
    const engine::Rect 底板 = 面板->bind<engine::Widget>("结束底板")->screen_rect();
    const engine::Rect 屏幕 = 面板->screen_rect();
    for (int i = 0; i < 60 && 字.get(); ++i, 帧(5)) {
        const engine::Rect r = 字.get()->screen_rect();
        // Being wholly above or wholly below the box is enough, whatever the horizontal position.
        EXPECT_TRUE(r.y >= 底板.y + 底板.h || r.y + r.h <= 底板.y) << "at step " << i;
        EXPECT_TRUE(屏幕.contains(r.min()) && 屏幕.contains(r.max())) << "at step " << i;
    }
}

TEST_F(BattleScreenTest, BuffIconsFollowTheirBuffsAndTheBackKeyLeavesTheBattleOpen) {
    开战();
    战斗人物属性& 玩家方 = *面板->管理器->玩家属性;
    玩家方.添加Buff(测试buff("护身"), 1, 2);
    帧();
    auto 图标 = 全部<buff格子逻辑>(*面板->玩家信息->buff栏);
    ASSERT_EQ(图标.size(), 1u);
    EXPECT_EQ(图标[0]->buff层数->text(), "2");
    // A four-character name shrinks onto one line, so it never runs into the layers.
    玩家方.添加Buff(测试buff("灵宝超载"), 1, 2);
    帧();
    图标 = 全部<buff格子逻辑>(*面板->玩家信息->buff栏);
    ASSERT_EQ(图标.size(), 2u);
    const engine::Text& 长名 = *图标[1]->buff名称;
    EXPECT_LE(长名.preferred_size().x, 长名.size().x);
    // The width check alone could pass for a name wrapped onto two lines; a height below 1.5 times
    // the font size rules out the second line.
    EXPECT_LT(长名.preferred_size().y, 1.5f * 长名.font_size());
    EXPECT_EQ(图标[0]->buff名称->font_size(), 24) << "a two-character name keeps its size";
    玩家方.buff列表.clear();
    // The list was cleared without telling the icons; these frames let them notice and be removed.
    帧(2);
    EXPECT_TRUE(全部<buff格子逻辑>(*面板->玩家信息->buff栏).empty());

    app->input().press_back();
    帧(2);
    EXPECT_TRUE(面板->active_self());
}

TEST_F(BattleScreenTest, TheBuffPanelListsEachKindOfBuffOnce) {
    开战();
    战斗人物属性& 玩家方 = *面板->管理器->玩家属性;
    // Three of one kind make three icons, four with 护身, while the panel opened below has one line
    // for each of the two kinds.
    for (int i = 0; i < 3; ++i)
        玩家方.添加Buff(测试buff("燃灵"), 1, 2);
    玩家方.添加Buff(测试buff("护身"), 1, 2);
    帧();
    ASSERT_EQ(全部<buff格子逻辑>(*面板->玩家信息->buff栏).size(), 4u);
    点击(*面板->玩家信息->bind<engine::Widget>("buff点按区"));
    ASSERT_TRUE(面板->玩家信息->buff面板->active_self());
    // Each line is name, colon and description, in the order the kinds were first added.
    EXPECT_EQ(面板->玩家信息->buff介绍->text(),
              "燃灵：" + 测试buff("燃灵").buff描述 + "\n护身：" + 测试buff("护身").buff描述);
    点击(*面板->玩家信息->buff面板);
    EXPECT_FALSE(面板->玩家信息->buff面板->active_self());
}

// Each pill of the backpack gets its own place in the item bar, so a tap reaches the one
// the player means; taking it does not end the turn.
TEST_F(BattleScreenTest, TheItemBarShowsEachPillInItsOwnPlaceAndATapTakesThatOne) {
    auto 丹 = [](const char* 名, const char* 属性) {
        auto d = std::make_unique<丹药数据>();
        d->物品名 = 名;
        d->战斗中使用 = true;
        d->影响属性 = 属性;
        d->数值 = 40;
        return d;
    };
    const auto 回血 = 丹("回春丹", "当前气血"), 回灵 = 丹("回灵丹", "当前法力");
    玩家.丹毒上限 = 5;
    // Mana sits in the middle with health on both sides, so a tap landing on a neighbour would
    // raise health instead.
    for (const 丹药数据* d : {回血.get(), 回灵.get(), 回血.get()})
        玩家.玩家背包.push_back(std::make_unique<物品实例>(d));
    开战();
    战斗管理器& 管理器 = *面板->管理器;
    // Low starting values leave room for a pill's 40: mana goes from 10 to 50, and health would
    // show 140 in place of 100 if the wrong pill were taken.
    管理器.玩家属性->当前气血 = 100;
    管理器.玩家属性->当前法力 = 10;
    点击(*面板->bind<engine::Widget>("物品栏按钮"));
    帧();
    const auto 格子 = 全部<物品使用按钮逻辑>(*面板->物品栏);
    ASSERT_EQ(格子.size(), 3u);
    for (std::size_t i = 0; i < 格子.size(); ++i) {
        const engine::Rect r = 格子[i]->screen_rect();
        // The front of the hits is the topmost widget, which may be a child of the entry, so the
        // entry is looked up through its parents.
        const auto 命中 = engine::EventSystem::current()->raycast_all(r.center());
        ASSERT_FALSE(命中.empty());
        EXPECT_EQ(命中.front().widget->find_in_parents<物品使用按钮逻辑>(), 格子[i])
            << "entry " << i << " is covered";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(r.contains(格子[j]->screen_rect().center())) << i << " over " << j;
    }
    // Remembered before the tap, since taking a pill has to leave the turn as it was, whether or
    // not the player holds it.
    const bool 轮到 = 管理器.玩家能否施法;
    点击(*格子[1]);
    EXPECT_EQ(管理器.玩家属性->当前法力, 50);
    EXPECT_EQ(管理器.玩家属性->当前气血, 100);
    EXPECT_EQ(玩家.玩家背包.size(), 2u) << "the mana pill is used up";
    EXPECT_EQ(管理器.玩家能否施法, 轮到);
    EXPECT_EQ(全部<物品使用按钮逻辑>(*面板->物品栏).size(), 2u);
}

}  // namespace

// ---- "自动", the battle speeds and the keys ----

class AutoBattleScreenTest : public BattleScreenTest {
  protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        玩家.已装配术法[1]->等级 = 2;  // 火球 at 120 outdoes 神剑's 100 when ready
        敌人.已装配术法 = {std::make_shared<功法实例>(&测试功法("火球"))};
        敌人.施法速度 = 100, 敌人.气血上限 = 敌人.当前气血 = 900;
    }
    engine::Widget& 按钮(const std::string& 名) { return *面板->bind<engine::Widget>(名); }
    // The battle played to its end from a fresh start and a fixed seed: the frames it took.
    int 打完(int 倍速) {
        开战();
        点击(按钮(engine::format("倍速{0}按钮", 倍速)));
        if (!玩家.自动战斗) 点击(按钮("自动按钮"));
        // Then the same start for every speed.
        engine::random::seed(7);
        玩家.当前气血 = 玩家.气血上限, 玩家.当前法力 = 玩家.法力上限;
        for (auto& 术法 : 玩家.已装配术法)
            术法->剩余冷却回合 = 0;
        面板->管理器->战斗初始化(敌人);
        int 帧数 = 0;
        while (!面板->管理器->结束战斗 && 帧数 < 100000)
            帧(), ++帧数;
        return 帧数;
    }
    int 提示数(const std::string& 文本) {
        int n = 0;
        for (auto* 框 : 全部<提醒框逻辑>(*界面->消息层))
            n += 框->消息() == 文本;
        return n;
    }
};

// The rule's choice, as the turn comes: the strongest ready attack, the weaker one while
// it cools down or cannot be paid, nothing when nothing is ready.
TEST_F(AutoBattleScreenTest, TheRuleCastsTheStrongestReadySpellItCanPayFor) {
    开战();
    战斗人物属性& 我 = *面板->管理器->玩家属性;
    struct 情形 {
        int 法力, 火球冷却, 神剑冷却;
        const char* 期望;
    };
    for (const 情形& 例 : {情形{100, 0, 0, "火球"}, 情形{100, 1, 0, "神剑"}, 情形{29, 0, 0, "神剑"},
                           情形{0, 1, 1, nullptr}}) {
        我.当前法力 = 例.法力;
        我.已装配术法[1]->剩余冷却回合 = 例.火球冷却;
        我.已装配术法[0]->剩余冷却回合 = 例.神剑冷却;
        const 功法实例* 选 = 自动战斗::挑选术法(我);
        EXPECT_EQ(选 ? 选->功法数据->名称 : std::string("跳过"), 例.期望 ? 例.期望 : "跳过")
            << 例.法力 << " " << 例.火球冷却 << " " << 例.神剑冷却;
    }
}

// Tapped on, "自动" plays every turn to a victory the player would win by hand, never
// refused for mana; tapped off, the next turn waits for the player.
TEST_F(AutoBattleScreenTest, AutoWinsTheFightNeverOverspendsAndStopsOnTheTap) {
    开战();
    战斗管理器& 管理器 = *面板->管理器;
    点击(按钮("自动按钮"));
    EXPECT_TRUE(玩家.自动战斗);
    帧(200);
    EXPECT_LT(管理器.敌人属性->当前气血, 900);
    点击(按钮("自动按钮"));
    EXPECT_FALSE(玩家.自动战斗);
    while (!管理器.玩家能否施法 && !管理器.结束战斗)
        帧();
    ASSERT_FALSE(管理器.结束战斗);
    const int 敌血 = 管理器.敌人属性->当前气血;
    帧(60);
    EXPECT_TRUE(管理器.玩家能否施法) << "the turn waits for the player";
    EXPECT_EQ(管理器.敌人属性->当前气血, 敌血);

    管理器.玩家属性->当前法力 = 0;  // 火球 cannot be paid from now on
    点击(按钮("自动按钮"));
    while (!管理器.结束战斗)
        帧();
    EXPECT_TRUE(管理器.战斗胜利);
    EXPECT_EQ(提示数("当前法力不足"), 0);
    EXPECT_EQ(管理器.玩家属性->当前法力, 0);
}

// Under the threshold the pill is taken before the spell, and the button steps through
// the thresholds; the speed and "自动" stay the player's for the next battle.
TEST_F(AutoBattleScreenTest, AutoTakesAHealthPillUnderTheThresholdTheButtonSets) {
    auto 丹 = std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据("回血丹"));
    丹->最大耐久 = 丹->剩余使用次数 = 1;
    玩家.玩家背包.push_back(std::move(丹));
    玩家.丹毒上限 = 5;
    玩家.自动服药气血 = 0;
    开战();
    auto* 文字 = 面板->bind<engine::Text>("服药按钮文字");
    EXPECT_EQ(文字->text(), "服药:关");
    点击(按钮("服药按钮"));
    EXPECT_EQ(玩家.自动服药气血, 30);
    EXPECT_EQ(文字->text(), "服药30%");
    点击(按钮("服药按钮"));
    EXPECT_EQ(玩家.自动服药气血, 50);

    战斗管理器& 管理器 = *面板->管理器;
    管理器.玩家属性->当前气血 = 200;  // 40 % of 500
    点击(按钮("自动按钮"));
    while (!玩家.玩家背包.empty() && !管理器.结束战斗)
        帧();
    EXPECT_TRUE(玩家.玩家背包.empty()) << "the pill was taken";
    EXPECT_GE(管理器.玩家属性->当前气血, 300);
}

// ×4 runs four steps of battle time a frame: the same seeded fight ends the same way, in
// the same battle time, in a quarter of the frames.
TEST_F(AutoBattleScreenTest, SpeedFourEndsASeededFightInAQuarterOfTheFrames) {
    const int 一倍 = 打完(1);
    const auto 一倍日志 = 面板->管理器->日志文本;
    const bool 一倍胜 = 面板->管理器->战斗胜利;
    const int 一倍血 = 面板->管理器->玩家属性->当前气血;
    点击(按钮("结束按钮"));
    const int 四倍 = 打完(4);
    EXPECT_EQ(玩家.战斗倍速, 4);
    EXPECT_EQ(面板->管理器->战斗胜利, 一倍胜);
    EXPECT_EQ(面板->管理器->玩家属性->当前气血, 一倍血);
    EXPECT_EQ(面板->管理器->日志文本, 一倍日志);
    EXPECT_GT(一倍, 200);
    EXPECT_EQ(四倍, (一倍 + 3) / 4);
}

// 1–6 cast in the buttons' order, I shows the items, Space skips and E escapes, each only
// on the player's turn; every button shows its key.
TEST_F(AutoBattleScreenTest, KeysPlayTheTurnAndTheButtonsShowThem) {
    开战();
    战斗管理器& 管理器 = *面板->管理器;
    const auto 术法 = 全部<施法按钮逻辑>(*面板->术法栏);
    EXPECT_EQ(术法[0]->按键提示->text(), "1");
    EXPECT_EQ(术法[1]->按键提示->text(), "2");
    EXPECT_EQ(面板->bind<engine::Text>("跳过按键提示")->text(), "空格");
    EXPECT_EQ(面板->bind<engine::Text>("逃脱按键提示")->text(), "E");
    EXPECT_EQ(面板->bind<engine::Text>("物品栏按键提示")->text(), "I");
    const auto 按 = [&](const char* 键) {
        app->input().press_key(键);
        帧();
    };
    const auto 等回合 = [&] {
        while (!管理器.玩家能否施法 && !管理器.结束战斗)
            帧();
        ASSERT_TRUE(管理器.玩家能否施法);
    };
    const auto 施放数 = [&](const std::string& 名) {
        return std::ranges::count_if(管理器.日志文本, [&](const std::string& 行) {
            return 行.find(玩家.姓名) < 行.find(名) && 行.find(名) != std::string::npos &&
                   行.find("释放") != std::string::npos;
        });
    };
    等回合();
    按("2");
    EXPECT_FALSE(管理器.玩家能否施法);
    const auto 火球行 = 施放数("火球");  // a line for each of its two hits
    EXPECT_GT(火球行, 0);
    EXPECT_EQ(施放数("神剑"), 0);
    等回合();
    按("i");
    EXPECT_TRUE(管理器.物品栏显示中);
    按("i");
    EXPECT_FALSE(管理器.物品栏显示中);
    按("space");
    EXPECT_FALSE(管理器.玩家能否施法);
    EXPECT_EQ(施放数("火球"), 火球行);
    EXPECT_EQ(施放数("神剑"), 0);
    等回合();
    按("1");
    EXPECT_GT(施放数("神剑"), 0);
    等回合();
    按("e");  // 遁速 30 against 20 always gets away
    EXPECT_EQ(界面->当前面板, nullptr);
    EXPECT_EQ(提示数("成功逃脱"), 1);
}
