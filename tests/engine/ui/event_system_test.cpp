#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace {

using engine::Button;
using engine::PointerEvent;
using engine::PointerKind;
using engine::Vec2;
using engine::Widget;
using ui_test::place;

struct Clicks {
    int a = 0, b = 0;
};

struct TwoButtons : ::testing::Test {
    // The screen must stay declared before the buttons, since members are initialised in order and
    // both buttons are placed on its canvas.
    ui_test::Screen s;
    Button& a = place<Button>(s.canvas, "甲", {0, 0, 200, 100});
    Button& b = place<Button>(s.canvas, "乙", {300, 0, 200, 100});
    Clicks clicks;
    void SetUp() override {
        a.on_click.add_listener([this] { ++clicks.a; });
        b.on_click.add_listener([this] { ++clicks.b; });
    }
};

TEST_F(TwoButtons, AClickNeedsPressAndReleaseOnTheSameButton) {
    s.tap({50, 50});
    EXPECT_EQ(clicks.a, 1);
    EXPECT_EQ(clicks.b, 0);

    // Pressed on one, released on the other: neither is clicked.
    s.input().mouse_press({50, 50});
    // Frames run between press, move and release so that the button is already pressed by the time
    // the pointer leaves it.
    s.frames();
    s.input().mouse_move({350, 50});
    s.frames();
    s.input().mouse_release({350, 50});
    s.settle();
    EXPECT_EQ(clicks.a, 1);
    EXPECT_EQ(clicks.b, 0);
    EXPECT_FALSE(a.is_pressed()) << "the press ends with the release, wherever it is";

    // A finger works like the mouse.
    s.input().touch_begin(3, {350, 50});
    s.frames();
    // The finger lifts about 14 px from where it landed; that small slip still counts as a click.
    s.input().touch_end(3, {360, 60});
    s.settle();
    EXPECT_EQ(clicks.b, 1);
}

TEST_F(TwoButtons, DisabledButtonsAndLockedGroupsIgnoreClicks) {
    a.set_interactable(false);
    s.tap({50, 50});
    EXPECT_EQ(clicks.a, 0);
    EXPECT_EQ(a.tint(), a.colors().disabled);

    // The group has the same rect as the canvas, so the second button stays under (350, 50) after
    // it changes parent. Its own flag is untouched: the click is refused because of the group
    // above it.
    auto& group = place<engine::CanvasGroup>(s.canvas, "组", {0, 0, 1080, 1920});
    b.set_parent(group);
    group.set_interactable(false);
    s.tap({350, 50});
    EXPECT_EQ(clicks.b, 0);
}

TEST_F(TwoButtons, PressTintsUntilRelease) {
    s.input().mouse_press({50, 50});
    s.frames();
    EXPECT_EQ(a.tint(), a.colors().pressed);
    s.input().mouse_release({50, 50});
    s.settle();
    EXPECT_EQ(a.tint(), a.colors().highlighted) << "the mouse still hovers it";
}

// Enter runs from the outermost widget inwards and exit from the innermost outwards.
TEST(UiEvents, EnterAndExitFollowThePointerUpTheChain) {
    ui_test::Screen s;
    auto& outer = place<Widget>(s.canvas, "外", {0, 0, 500, 500});
    auto& inner = place<engine::Image>(outer, "内", {0, 0, 100, 100});
    std::vector<std::string> log;
    // The cast gives both entries the same type, without which the braced list cannot be deduced.
    for (Widget* w : {&outer, static_cast<Widget*>(&inner)}) {
        // The widget pointer is captured by value because the loop variable changes; the log is
        // shared by reference.
        w->listen(PointerKind::enter,
                  [&log, w](PointerEvent&) { log.push_back("enter " + w->name()); });
        w->listen(PointerKind::exit,
                  [&log, w](PointerEvent&) { log.push_back("exit " + w->name()); });
    }
    s.input().mouse_move({50, 50});
    s.frames();
    // This move stays inside the same two widgets, so it must add nothing to the log.
    s.input().mouse_move({60, 60});
    s.frames();
    s.input().mouse_move({900, 900});
    s.frames();
    EXPECT_EQ(log, (std::vector<std::string>{"enter 外", "enter 内", "exit 内", "exit 外"}));
}

// An image that counts the raycasts that test it.
struct CountedImage : engine::Image {
    using Image::Image;
    mutable int looks = 0;
    bool raycast_hit(Vec2 local, const engine::Rect& rect) const override {
        ++looks;
        return Image::raycast_hit(local, rect);
    }
};

// A still pointer over still widgets is not raycast again every frame; whatever moves,
// shows or hides a widget under it makes the hover follow at the next frame.
TEST(UiEvents, AStillPointerLooksAgainOnlyWhenTheWidgetsMayHaveMoved) {
    ui_test::Screen s;
    auto& target = place<CountedImage>(s.canvas, "靶", {0, 0, 100, 100});
    std::vector<std::string> log;
    target.listen(PointerKind::enter, [&](PointerEvent&) { log.push_back("enter"); });
    target.listen(PointerKind::exit, [&](PointerEvent&) { log.push_back("exit"); });
    s.input().mouse_move({50, 50});
    s.frames();
    const int looks = target.looks;
    s.frames(30);
    EXPECT_EQ(target.looks, looks) << "nothing moved";

    target.set_anchored_position({200, 0});  // moved away from under the pointer
    s.frames();
    target.set_anchored_position({0, 0});
    s.frames();
    target.set_active(false);
    s.frames();
    target.set_active(true);
    s.frames();
    target.set_raycast_target(false);
    s.frames();
    // (An inactive widget gets no exit.)
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "enter", "enter", "exit"}));

    // A text in a layout group places its siblings by its size.
    auto& row = place<engine::HorizontalLayout>(s.canvas, "行", {300, 0, 700, 100});
    row.set_control_child_width(true);
    auto& label = row.add_child<engine::Text>("字", "甲");
    label.set_font_size(50);
    label.set_wrap(false);
    auto& beside = row.add_child<engine::Image>("旁");
    beside.set_size_delta({100, 100});
    log.clear();
    beside.listen(PointerKind::enter, [&](PointerEvent&) { log.push_back("enter"); });
    beside.listen(PointerKind::exit, [&](PointerEvent&) { log.push_back("exit"); });
    s.input().mouse_move({400, 50});  // right of the one-character text
    s.frames();
    label.set_text("甲乙丙丁戊己");  // the image moves out from under the pointer
    s.frames();
    label.set_text("甲");
    s.frames();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "enter"}));
}

// The press lands on the icon and travels up to the slot, whose handler frees the icon while the
// event is still being delivered. The release then finds the slot itself under the pointer, and
// the slot must still get its up, click and exit, once each.
TEST(UiEvents, AHandlerMayDeleteTheWidgetUnderThePointer) {
    ui_test::Screen s;
    auto& slot = place<engine::Image>(s.canvas, "格", {0, 0, 500, 500});
    auto* icon = &place<engine::Image>(slot, "图", {0, 0, 100, 100});
    std::vector<std::string> log;
    slot.listen(PointerKind::down, [&](PointerEvent&) {
        log.push_back("down");
        icon->detach();  // picked up: the icon under the pointer is freed at once
        icon = nullptr;
    });
    slot.listen(PointerKind::up, [&](PointerEvent&) { log.push_back("up"); });
    slot.listen(PointerKind::click, [&](PointerEvent&) { log.push_back("click"); });
    slot.listen(PointerKind::exit, [&](PointerEvent&) { log.push_back("exit"); });
    s.tap({50, 50});
    s.input().mouse_move({900, 900});
    s.frames();
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "exit"}));
}

// A 400 px list of 1200 px with a button across its top row that counts its clicks.
struct ScrolledButton {
    engine::ScrollView* view;
    Button* item;
    int clicks = 0;
};

ScrolledButton& scrolled_button(ui_test::Screen& s, ScrolledButton& out) {
    out.view = &place<engine::ScrollView>(s.canvas, "列表", {0, 0, 400, 400});
    out.view->content().set_size_delta({0, 1200});
    out.item = &out.view->content().add_child<Button>("项");
    out.item->set_anchors({0, 1}, {1, 1});
    out.item->set_pivot({0.5f, 1});
    out.item->set_size_delta({0, 100});
    out.item->on_click.add_listener([&out] { ++out.clicks; });
    return out;
}

TEST(UiEvents, DraggingAScrollViewLetsGoOfTheButtonPressed) {
    ui_test::Screen s;
    ScrolledButton list;
    scrolled_button(s, list);
    auto& view = *list.view;
    auto& item = *list.item;
    int& clicks = list.clicks;
    std::vector<PointerKind> seen;
    item.listen(PointerKind::up, [&](PointerEvent& e) { seen.push_back(e.kind); });

    EXPECT_FLOAT_EQ(view.vertical_normalized_position(), 1);
    s.drag({200, 350}, {200, 550});  // up by 200 px: shows lower rows
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen, (std::vector<PointerKind>{PointerKind::up}));
    EXPECT_NEAR(view.vertical_normalized_position(), 1 - 200.0f / 800, 1e-4);

    s.tap({200, 350});  // a still tap on the (moved) list is not a drag
    EXPECT_EQ(clicks, 0) << "the item has moved out from under the pointer";
    view.set_vertical_normalized_position(1);
    s.tap({200, 350});
    EXPECT_EQ(clicks, 1);
}

// A fingertip wobbles as it taps: on a phone of 3 pixels a point, a finger starts a drag
// only after 8 points (24 px), while the mouse keeps the 10 px of a desktop.
TEST(UiEvents, AFingerMustMoveEightPointsToDrag) {
    ui_test::Screen s;
    static_cast<engine::HeadlessBackend&>(s.app.backend()).set_pixel_density(3);
    ScrolledButton list;
    scrolled_button(s, list);
    auto& view = *list.view;
    int& clicks = list.clicks;
    const auto finger = [&](Vec2 from, Vec2 to) {
        s.input().touch_begin(0, from);
        s.frames();
        s.input().touch_move(0, to);
        s.frames();
        s.input().touch_end(0, to);
        s.settle();
    };
    struct Case {
        const char* what;
        float moved;
        bool clicked;
    };
    for (const Case& c :
         {Case{"a wobble of 20 px is still a tap", 20, true}, Case{"24 px is a drag", 24, false}}) {
        view.set_vertical_normalized_position(1);
        const int before = clicks;
        finger({200, 350}, {200, 350 + c.moved});
        EXPECT_EQ(clicks - before, c.clicked ? 1 : 0) << c.what;
    }
    view.set_vertical_normalized_position(1);
    s.drag({200, 350}, {200, 370}, 1);
    EXPECT_EQ(clicks, 1) << "the mouse drags after 10 px";
}

TEST(UiEvents, TheWheelScrollsTheViewUnderThePointer) {
    ui_test::Screen s;
    auto& left = place<engine::ScrollView>(s.canvas, "左", {0, 0, 400, 400});
    auto& right = place<engine::ScrollView>(s.canvas, "右", {500, 0, 400, 400});
    for (auto* v : {&left, &right})
        v->content().set_size_delta({0, 1000});
    // Both views start at the bottom so that there is room to scroll towards the top.
    left.set_vertical_normalized_position(0);
    right.set_vertical_normalized_position(0);
    s.input().mouse_move({100, 100});
    s.input().scroll(2);  // two notches away from the user: towards the top
    s.frames();
    // The hidden range is 1000 - 400 = 600 and a notch moves 60, so two notches give 120 / 600 =
    // 0.2.
    EXPECT_NEAR(left.vertical_normalized_position(), 2 * 60.0f / 600, 1e-4);
    EXPECT_FLOAT_EQ(right.vertical_normalized_position(), 0);
}

TEST(UiEvents, DestroyedWidgetsGetNoFurtherEvents) {
    ui_test::Screen s;
    auto& a = place<Button>(s.canvas, "甲", {0, 0, 200, 100});
    int ups = 0;
    a.listen(PointerKind::up, [&](PointerEvent&) { ++ups; });
    s.input().mouse_press({50, 50});
    // The press has to be delivered first, so that the button is destroyed while it is held down.
    s.frames();
    a.destroy();
    s.frames();  // gone at the end of this frame
    s.input().mouse_release({50, 50});
    s.settle();
    EXPECT_EQ(ups, 0);
}

}  // namespace
