#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_test_support.h"

namespace {

using engine::Rect;
using engine::Vec2;
using ui_test::place;

TEST(UiControls, InputFieldTakesTypedTextWhileFocused) {
    ui_test::Screen s;
    auto& field = place<engine::InputField>(s.canvas, "道号", {100, 100, 600, 100});
    field.set_character_limit(4);
    field.placeholder().set_text("请输入道号");
    std::vector<std::string> changes, ends;
    field.on_value_changed.add_listener([&](const std::string& t) { changes.push_back(t); });
    field.on_end_edit.add_listener([&](const std::string& t) { ends.push_back(t); });

    s.input().type_text("无视");  // not focused yet
    s.frames();
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(field.placeholder().active_self());

    s.tap({200, 150});
    ASSERT_TRUE(field.focused());
    EXPECT_TRUE(s.input().text_input_wanted());
    EXPECT_EQ(s.input().text_input_rect(), (Rect{100, 100, 600, 100}));

    s.input().set_composition("qing");
    s.frames();
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.text_view().text(), "qing|") << "the composition shows at the caret";
    EXPECT_FALSE(field.placeholder().active_self());

    s.input().type_text("青云子");
    s.frames();
    s.input().type_text("真人");  // over the limit of four characters
    s.frames();
    EXPECT_EQ(field.text(), "青云子真");
    s.input().press_key("backspace");
    s.frames();
    EXPECT_EQ(field.text(), "青云子");

    s.input().press_key("return");
    s.frames();
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(s.input().text_input_wanted());
    EXPECT_EQ(changes, (std::vector<std::string>{"青云子", "青云子真", "青云子"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"青云子"}));
}

// Editing in the middle of a text as desktop fields do: the caret moves, keys act at it,
// and the clipboard fills and empties. Each row starts from "青云子" with the caret at
// the end.
TEST(UiControls, InputFieldEditsAtTheCaretAndUsesTheClipboard) {
    struct Row {
        std::vector<std::string> keys;
        std::string typed;
        std::string text, shown;
    };
    const std::vector<Row> rows = {
        {{"left"}, "真", "青云真子", "青云真|子"},
        {{"home"}, "真", "真青云子", "真|青云子"},
        {{"home", "right", "delete"}, "", "青子", "青|子"},
        {{"left", "left", "backspace"}, "", "云子", "|云子"},
        {{"home", "end", "backspace"}, "", "青云", "青云|"},
        {{"ctrl+a"}, "玄", "玄", "玄|"},  // typing replaces the selection
        {{"ctrl+a", "delete"}, "", "", "|"},
        {{"ctrl+v"}, "", "青云子ab", "青云子ab|"},  // pasted up to the limit of five
        {{"home", "ctrl+v"}, "", "ab青云子", "ab|青云子"},
    };
    for (const Row& row : rows) {
        ui_test::Screen s;
        s.app.backend().set_clipboard("ab\ncd");
        auto& field = place<engine::InputField>(s.canvas, "码", {100, 100, 600, 100});
        field.set_character_limit(5);
        field.set_text("青云子");
        s.tap({200, 150});
        for (const std::string& key : row.keys) {
            s.input().press_key(key);
            s.frames();
        }
        s.input().type_text(row.typed);
        s.frames();
        EXPECT_EQ(field.text(), row.text) << row.keys.back();
        EXPECT_EQ(field.text_view().text(), row.shown) << row.keys.back();
    }
    // Ctrl+C copies a selected text.
    ui_test::Screen s;
    auto& field = place<engine::InputField>(s.canvas, "码", {100, 100, 600, 100});
    field.set_text("QINGLAN-2027");
    s.tap({200, 150});
    s.input().press_key("ctrl+a");
    s.frames();
    s.input().press_key("ctrl+c");
    s.frames();
    EXPECT_EQ(s.app.backend().clipboard(), "QINGLAN-2027");
}

TEST(UiControls, InputFieldLosesFocusToAPressElsewhere) {
    ui_test::Screen s;
    auto& field = place<engine::InputField>(s.canvas, "名", {100, 100, 600, 100});
    s.tap({200, 150});
    ASSERT_TRUE(field.focused());
    s.tap({900, 1500});
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(s.input().text_input_wanted());
}

TEST(UiControls, DropdownOpensPicksAndClosesOnAnOutsideClick) {
    ui_test::Screen s;
    // Fills the canvas behind the dropdown, so any click that slips through the menu or its list
    // is counted.
    auto& behind = place<engine::Button>(s.canvas, "后", {0, 0, 1080, 1920});
    int behind_clicks = 0;
    behind.on_click.add_listener([&] { ++behind_clicks; });
    auto& menu = place<engine::Dropdown>(s.canvas, "难度", {100, 1500, 400, 100});
    menu.set_options({"简单", "普通", "困难"});
    std::vector<int> picked;
    menu.on_value_changed.add_listener([&](int v) { picked.push_back(v); });
    EXPECT_EQ(menu.caption().text(), "简单");

    s.tap({300, 1550});
    ASSERT_TRUE(menu.is_open());
    auto items = menu.items();
    ASSERT_EQ(items.size(), 3u);
    // The dropdown's lower edge is at 1500 and each item is 100 high, so the items start at 1400,
    // 1300 and 1200.
    Rect third = items[2]->screen_rect();
    EXPECT_EQ(third, (Rect{100, 1200, 400, 100})) << "the list opens below the dropdown";

    s.tap(third.center());
    EXPECT_FALSE(menu.is_open());
    EXPECT_EQ(menu.value(), 2);
    EXPECT_EQ(menu.caption().text(), "困难");
    EXPECT_EQ(picked, (std::vector<int>{2}));

    s.tap({300, 1550});
    ASSERT_TRUE(menu.is_open());
    // The list ends at x = 500, so this misses every item and must close it without a pick.
    s.tap({900, 300});  // beside the list
    EXPECT_FALSE(menu.is_open());
    EXPECT_EQ(menu.value(), 2);
    EXPECT_EQ(behind_clicks, 0) << "the click that closes the list goes no further";
}

// A dark dropdown with light caption text: the open list must keep the labels readable,
// not put them on a white list of its own.
TEST(UiControls, DropdownListWearsTheDropdownsLookSoItsLabelsRead) {
    ui_test::Screen s;
    auto& menu = place<engine::Dropdown>(s.canvas, "技艺", {100, 100, 400, 90});
    const engine::Color 朱 = {0.71f, 0.18f, 0.18f, 1}, 纸 = {0.93f, 0.89f, 0.83f, 1};
    menu.set_color(朱);
    menu.caption().set_color(纸);
    menu.set_options({"炼丹", "炼器"});
    menu.open();
    auto items = menu.items();
    ASSERT_EQ(items.size(), 2u);
    // The items' parent is the list's own background, which has to take the dropdown's colour and
    // sprite.
    auto* list = dynamic_cast<engine::Image*>(items[0]->parent());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->color(), 朱);
    EXPECT_EQ(list->sprite(), menu.sprite());
    for (auto* item : items) {
        auto* label = dynamic_cast<engine::Text*>(&item->child(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->color(), 纸);
        // Whatever the item itself lays over the list is at most a light shade.
        EXPECT_LE(dynamic_cast<engine::Image*>(item)->color().a, 0.25f);
    }
}

TEST(UiControls, SliderFollowsThePointer) {
    ui_test::Screen s;
    auto& slider = place<engine::Slider>(s.canvas, "音量", {100, 100, 800, 40});
    slider.set_range(0, 10);
    std::vector<float> values;
    slider.on_value_changed.add_listener([&](float v) { values.push_back(v); });
    // The bar runs from x = 100 to 900. Pressing at 700 gives 600 / 800 of 10, or 7.5, before any
    // movement; releasing at 300 gives 200 / 800, or 2.5.
    s.drag({700, 120}, {300, 120}, 2);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_EQ(values.front(), 7.5f);
    s.drag({300, 120}, {2000, 120}, 1);
    EXPECT_FLOAT_EQ(slider.value(), 10) << "clamped at the end of the bar";
    EXPECT_EQ(slider.fill().anchor_max().x, 1);

    slider.set_whole_numbers(true);
    // A third of the way along would be 3.3, which whole numbers round to 3.
    s.tap({100 + 800 * 0.33f, 120});
    EXPECT_FLOAT_EQ(slider.value(), 3);
}

TEST(UiControls, ToggleGroupKeepsOneOn) {
    ui_test::Screen s;
    auto& group = s.canvas.add_child<engine::ToggleGroup>("组");
    auto& a = place<engine::Toggle>(s.canvas, "甲", {0, 0, 100, 100});
    auto& b = place<engine::Toggle>(s.canvas, "乙", {200, 0, 100, 100});
    // Switched on before it joins the group and before the listener is added, so a_changes records
    // only what the group does to it.
    a.set_is_on(true);
    a.set_group(&group);
    b.set_group(&group);
    std::vector<bool> a_changes;
    a.on_value_changed.add_listener([&](bool on) { a_changes.push_back(on); });

    s.tap({250, 50});
    EXPECT_TRUE(b.is_on());
    EXPECT_FALSE(a.is_on());
    EXPECT_FALSE(a.checkmark().active_self());
    // A tap on the lit toggle would switch it off, but the group refuses while switching off isn't
    // allowed.
    s.tap({250, 50});
    EXPECT_TRUE(b.is_on()) << "the only toggle on stays on";
    group.set_allow_switch_off(true);
    s.tap({250, 50});
    EXPECT_FALSE(b.is_on());
    EXPECT_EQ(group.active_toggle(), nullptr);
    // Only b's first tap changed a; b's later taps must not notify it again.
    EXPECT_EQ(a_changes, (std::vector<bool>{false}));
}

}  // namespace
