#include "player/character_panel.h"
#include "player/player_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "player/home_panels_fixture.h"
#include "player/portrait_panel.h"
#include "player/reincarnation_panel.h"

namespace {

TEST_F(成长测试, UpgradesCheckTheirCapThenThePrice) {
    using P = 玩家数据;
    // The level is given as a member pointer, so one loop covers the three containers. 余下 is the
    // amount of 灵石 left after the call.
    struct 用例 {
        容器升级 种类;
        int P::*等级;
        int 等级值, 灵石;
        bool 成功;
        const char* 提示;
        int 余下;
    };
    // The price depends on the container and its present level: 仓库 at level 1 takes 3000 of 3500
    // and leaves 500. One stone short (999 of 1000) refuses and takes nothing, and so does a
    // container at its cap, which is 4 for 太虚袋 and 3 for the other two.
    const std::vector<用例> 用例表{
        {容器升级::太虚袋, &P::背包等级, 0, 999, false, "灵石不足", 999},
        {容器升级::太虚袋, &P::背包等级, 0, 1000, true, "太虚袋已升级", 0},
        {容器升级::太虚袋, &P::背包等级, 3, 50000, true, "太虚袋已升级", 0},
        {容器升级::太虚袋, &P::背包等级, 4, 99999, false, "太虚袋等级已达上限", 99999},
        {容器升级::命匣, &P::命匣等级, 2, 10000, true, "命匣已升级", 0},
        {容器升级::命匣, &P::命匣等级, 3, 99999, false, "命匣等级已达上限", 99999},
        {容器升级::仓库, &P::仓库等级, 1, 3500, true, "仓库已升级", 500},
        {容器升级::仓库, &P::仓库等级, 3, 99999, false, "仓库等级已达上限", 99999},
    };
    for (const 用例& c : 用例表) {
        玩家.*c.等级 = c.等级值;
        玩家.灵石 = c.灵石;
        EXPECT_EQ(付费升级(玩家, c.种类), c.成功) << c.提示;
        EXPECT_EQ(玩家.*c.等级, c.等级值 + (c.成功 ? 1 : 0));
        EXPECT_EQ(玩家.灵石, c.余下);
        EXPECT_EQ(提示们.back(), c.提示);
    }
}

TEST(整理姓名Test, ANameIsTrimmedCleanedAndAtMostTwelveCharacters) {
    const std::vector<std::pair<std::string, std::string>> 用例{
        {"  青衫客  ", "青衫客"},
        {"\u3000云\t中\n君\x7f", "云中君"},
        {"    ", ""},
        {"一二三四五六七八九十甲乙丙", "一二三四五六七八九十甲乙"},
        {"一二三四五六七八九十甲 乙", "一二三四五六七八九十甲"},
        {"<b>仙</b>", "仙"},  // markup never reaches the battle log's rich text
        {"云<中", "云"},
    };
    for (const auto& [输入, 期望] : 用例)
        EXPECT_EQ(整理姓名(输入), 期望) << 输入;
}

using 人物面板测试 = 洞府面板测试;

// Each figure explains itself in one line while the pointer rests on it or its label (a
// mouse hovering, a finger held down), just above its row, and the line goes with it.
TEST_F(人物面板测试, AFigureExplainsItselfInOneLineUnderTheHoveringPointer) {
    进入洞府();
    管理器->打开面板("人物面板");
    帧();
    auto& 框 = 部件("人物面板", "属性说明框");
    EXPECT_FALSE(框.active_self());
    auto& 体魄名 = 部件("人物面板", "体魄名");
    app->input().mouse_move(中心(体魄名));
    帧(2);
    ASSERT_TRUE(框.active_self());
    EXPECT_EQ(文本("人物面板", "属性说明"), "体魄越高，伤到气血的伤害越少。");
    EXPECT_GT(框.screen_rect().y, 体魄名.screen_rect().y) << "above the row it explains";

    app->input().mouse_move(中心(部件("人物面板", "寿命")));
    帧(2);
    EXPECT_EQ(文本("人物面板", "属性说明"), "已用与总寿。每入幻境都耗寿，寿尽须转世。");
    app->input().mouse_move(中心(部件("人物面板", "关闭按钮")));
    帧(2);
    EXPECT_FALSE(框.active_self()) << "the line goes when the pointer leaves";

    按下(部件("人物面板", "战力"));  // a finger held on the figure
    EXPECT_TRUE(框.active_self());
    EXPECT_EQ(文本("人物面板", "属性说明"), "各项合算的战力，可与幻境的推荐战力相比。");
}

TEST_F(人物面板测试, CultivationShowsItsShareOrThatABreakthroughIsDue) {
    玩家.当前修为 = 475;  // of 950
    进入洞府();
    管理器->打开面板("人物面板");
    帧();
    auto& 人物 = 面板<人物面板逻辑>("人物面板");
    EXPECT_EQ(文本("人物面板", "修为"), "475/950(50.0%)");
    EXPECT_FLOAT_EQ(人物.修为填充->fill_amount(), 0.5f);
    EXPECT_EQ(人物.修为填充->color(), engine::Color::white());
    EXPECT_EQ(文本("人物面板", "战力"), "战力：830");
    EXPECT_EQ(文本("人物面板", "太虚袋"), "太虚袋LV1(0X0)\r\n升级所需灵石:1000");

    玩家.当前修为 = 950;
    // 3 is the cap of 仓库, so its text changes from a price to the highest-level message at the
    // next refresh.
    玩家.仓库等级 = 3;
    人物.UI刷新();
    EXPECT_EQ(文本("人物面板", "修为"), "950/950(可突破)");
    EXPECT_FLOAT_EQ(人物.修为填充->fill_amount(), 1.0f);
    EXPECT_EQ(人物.修为填充->color(), (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(文本("人物面板", "仓库"), "仓库已升至最高等级");

    点击("人物面板", "突破按钮");
    EXPECT_EQ(玩家.等级, 2);
    EXPECT_TRUE(人物.升级面板->active_self());
    EXPECT_EQ(人物.升级恭喜->text(), "恭喜！突破到练气二重!");
    // Row 0 of 突破 belongs to the step from level 1 to level 2.
    EXPECT_EQ(人物.升级属性->text(), 玩家.成长表.突破[0].升级属性文本);
    EXPECT_NE(存档内容(), "");  // a breakthrough saves
}

TEST_F(人物面板测试, RenamingTakesTheCleanedNameAndRefusesAnEmptyOne) {
    玩家.姓名 = "旧名";
    进入洞府();
    管理器->打开面板("人物面板");
    帧();
    auto& 人物 = 面板<人物面板逻辑>("人物面板");
    人物.名字输入框->set_text("   ");
    人物.确认改名();
    EXPECT_EQ(玩家.姓名, "旧名");
    人物.名字输入框->set_text(" <b>剑仙</b> ");
    点击("人物面板", "改名按钮");
    EXPECT_EQ(玩家.姓名, "剑仙");  // no markup for the battle log's rich text
    EXPECT_EQ(文本("人物面板", "姓名"), "剑仙");
    EXPECT_FALSE(部件<engine::Text>("人物面板", "姓名").rich_text());
}

TEST_F(人物面板测试, RebirthWaitsForAnEmptyTreasureBagThenOpensTheReincarnationPanel) {
    放入(玩家.玩家法宝袋, "青锋剑");
    玩家.境界 = 2;
    进入洞府();
    管理器->打开面板("人物面板");
    帧();
    点击("人物面板", "转世按钮");
    EXPECT_EQ(管理器->当前面板, &面板("人物面板"));

    // Asked first: thinking again leaves everything as it was.
    玩家.玩家法宝袋.clear();
    点击("人物面板", "转世按钮");
    EXPECT_TRUE(部件("人物面板", "转世确认").active_self());
    点击("人物面板", "no");
    EXPECT_FALSE(部件("人物面板", "转世确认").active_self());
    EXPECT_EQ(管理器->当前面板, &面板("人物面板"));

    点击("人物面板", "转世按钮");
    点击("人物面板", "yes");
    auto& 转世 = 面板<转世面板逻辑>("转世面板");
    EXPECT_EQ(管理器->当前面板, &转世);
    EXPECT_FALSE(面板("人物面板").active_self());
    ASSERT_TRUE(转世.推演());
    EXPECT_EQ(转世.推演()->方式(), 转世方式::转世重修);
    EXPECT_EQ(转世.推演()->奖励天命点(), 5);

    // 返回 calls the rebirth off by mouse or touch: the old life stays whole.
    点击("转世面板", "放弃按钮");
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_FALSE(转世.推演());
    EXPECT_EQ(玩家.境界, 2);
    EXPECT_EQ(玩家.累积重修次数, 0);
}

TEST_F(人物面板测试, PortraitsAlternateBackgroundsInFoursAndAChoiceIsShown) {
    for (int i = 0; i < 12; ++i)
        玩家.立绘组.push_back("art/portraits/portrait_" + std::string(i < 10 ? "0" : "") +
                              std::to_string(i) + ".svg");
    进入洞府();
    管理器->打开面板("人物面板");
    帧();
    点击("人物面板", "形象按钮");
    auto& 形象 = 部件<形象面板逻辑>("人物面板", "形象面板");
    ASSERT_EQ(形象.格子组.size(), 12u);
    // Cells 0 to 3 and 8 to 11 answer false, cells 4 to 7 true.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(形象.格子组[i]->女立绘(), i >= 4 && i < 8) << i;
    帧();
    // The choice is made with the mouse on the cell itself, so it passes through the event system
    // as a player's would.
    按下(*形象.格子组[5]);
    松开(*形象.格子组[5]);
    EXPECT_EQ(玩家.立绘编号, 5);
    EXPECT_EQ(玩家.人物头像, 玩家.立绘组[5]);
    EXPECT_FALSE(形象.active_self());
}

// A popup of the panel (here the food panel) takes the back key first; the panel closes
// with the next one, and opens again without the popup.
TEST_F(人物面板测试, TheBackKeyClosesAnOpenPopupBeforeThePanel) {
    进入洞府();
    管理器->打开面板("人物面板");
    帧();
    点击("人物面板", "灵食按钮");
    auto& 灵食 = 部件("人物面板", "灵食面板");
    ASSERT_TRUE(灵食.active_self());
    返回键();
    EXPECT_FALSE(灵食.active_self());
    EXPECT_EQ(管理器->当前面板, &面板("人物面板"));
    返回键();
    EXPECT_EQ(管理器->当前面板, nullptr);
    管理器->打开面板("人物面板");
    帧();
    // The panel is open again here, so false means that the popup's own flag is still off.
    EXPECT_FALSE(灵食.active_in_hierarchy());
}

TEST_F(人物面板测试, TheFoodPanelShowsTheBuffOrNone) {
    进入洞府();
    管理器->打开面板("人物面板");
    帧();
    点击("人物面板", "灵食按钮");
    EXPECT_EQ(文本("人物面板", "食物buff效果"), "当前灵食BUFF：无");
    点击("人物面板", "灵食关闭按钮");
    玩家.食物BUFF = dynamic_cast<const 食物数据*>(物品("红烧肉"));
    // The effect text is filled when the popup opens, so it has to be opened again after the buff
    // has changed.
    点击("人物面板", "灵食按钮");
    EXPECT_EQ(文本("人物面板", "食物buff效果"), "当前灵食BUFF：本次幻境气血上限+50");
    EXPECT_EQ(部件<engine::Image>("人物面板", "食物图标").color().a, 1.0f);
}

}  // namespace
