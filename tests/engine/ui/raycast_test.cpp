/*
 * Asks raycast_all for the widgets under a point and checks which ones are hit and in what order,
 * front to back. The scenes overlap widgets across canvases, siblings and parents, then switch
 * off, clip, rotate or make transparent some of them. The order follows the canvas sort order
 * first and then the tree, where a child lies in front of its parent and a later sibling in front
 * of an earlier one.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Image;
using engine::Rect;
using engine::Vec2;
using ui_test::place;

// Lists the hits as name#tag, nearest first. A widget without a tag keeps the bare # at the end,
// as in the later tests.
std::vector<std::string> names_at(const ui_test::Screen& s, Vec2 p) {
    std::vector<std::string> out;
    for (auto& hit : s.events.raycast_all(p))
        out.push_back(hit.widget->name() + "#" + hit.tag);
    return out;
}

using Names = std::vector<std::string>;

TEST(UiRaycast, FrontMostFirstAcrossCanvasesAndSiblings) {
    ui_test::Screen s;
    auto& front_canvas = s.app.scene_root().add_child<Canvas>("front");
    front_canvas.set_sort_order(5);
    // The back canvas comes first in the tree but sorts behind.
    auto& back = place<Image>(s.canvas, "背景", {0, 0, 1080, 1920});
    back.set_tag("bg");
    auto& panel = place<Image>(s.canvas, "面板", {100, 100, 400, 400});
    panel.set_tag("panel");
    auto& cell = place<Image>(panel, "格子", {50, 50, 100, 100});
    cell.set_tag("格子");
    auto& label = place<engine::Text>(panel, "标签", {50, 50, 100, 100});  // not a target
    label.set_text("名");
    auto& on_top = place<Image>(front_canvas, "提示", {120, 120, 100, 100});
    on_top.set_tag("toast");

    // The cell starts at 100 + 50 = 150 and the toast at 120, so both cover (160, 160). At (300,
    // 300) only the panel and the background remain.
    EXPECT_EQ(names_at(s, {160, 160}), (Names{"提示#toast", "格子#格子", "面板#panel", "背景#bg"}));
    EXPECT_EQ(names_at(s, {300, 300}), (Names{"面板#panel", "背景#bg"}));
    auto hits = s.events.raycast_all({160, 160});
    EXPECT_EQ(hits[1].widget, &cell);
    EXPECT_EQ(hits[1].screen_point, (Vec2{160, 160}));

    // Swapping sort orders swaps the canvases; a later sibling is in front of an earlier one.
    front_canvas.set_sort_order(-1);
    // Same rect as the cell, but added after it, so it is hit first. The toast drops to the end
    // because its whole canvas now lies behind.
    place<Image>(panel, "盖", {50, 50, 100, 100}).set_tag("lid");
    EXPECT_EQ(names_at(s, {160, 160}),
              (Names{"盖#lid", "格子#格子", "面板#panel", "背景#bg", "提示#toast"}));
}

TEST(UiRaycast, InactiveNonTargetsAndPassThroughGroupsAreSkipped) {
    ui_test::Screen s;
    place<Image>(s.canvas, "底", {0, 0, 1080, 1920});
    auto& group = place<CanvasGroup>(s.canvas, "组", {0, 0, 500, 500});
    place<Image>(group, "组内", {0, 0, 500, 500});
    auto& hidden = place<Image>(s.canvas, "隐", {0, 0, 500, 500});
    hidden.set_active(false);
    // Like the hidden image, this one was added after the group and would be hit first if it
    // counted.
    auto& ghost = place<Image>(s.canvas, "虚", {0, 0, 500, 500});
    ghost.set_raycast_target(false);

    EXPECT_EQ(names_at(s, {10, 10}), (Names{"组内#", "底#"}));
    // The group is never listed itself; the flag takes its children out of the raycast.
    group.set_blocks_raycasts(false);
    EXPECT_EQ(names_at(s, {10, 10}), (Names{"底#"}));
    group.set_blocks_raycasts(true);
    group.set_alpha(0);  // invisible but still there: it still catches the pointer
    EXPECT_EQ(names_at(s, {10, 10}), (Names{"组内#", "底#"}));
}

TEST(UiRaycast, ScrollViewClipsItsContent) {
    ui_test::Screen s;
    auto& view = place<engine::ScrollView>(s.canvas, "列表", {100, 100, 300, 300});
    view.content().set_size_delta({0, 1000});
    auto& row = place<Image>(view.content(), "行", {0, 0, 300, 1000});
    row.set_anchors({0, 1}, {0, 1});
    row.set_pivot({0, 1});
    row.set_anchored_position({0, 0});
    // The row runs far below the viewport; only its visible part is hit.
    EXPECT_EQ(names_at(s, {200, 200}), (Names{"行#", "列表#"}));
    // The row reaches from y = 400 down to -600 and so covers this point, but the view ends at y =
    // 100 and cuts it off.
    EXPECT_EQ(names_at(s, {200, 50}), (Names{}));
}

TEST(UiRaycast, AlphaHitThresholdLetsTransparentPixelsThrough) {
    ui_test::Screen s;
    place<Image>(s.canvas, "底", {0, 0, 1080, 1920});
    // Two pixels, the left one clear and the right one opaque. Stretched over 200 units, each
    // covers 100, so x = 50 reads the clear pixel and x = 150 the opaque one.
    auto texture = std::make_shared<engine::Texture>(2, 1, engine::Color::clear());
    texture->set_pixel(1, 0, engine::Color::white());
    auto& diamond = place<Image>(s.canvas, "菱", {0, 0, 200, 100});
    diamond.set_sprite(engine::Sprite::whole(texture));
    EXPECT_EQ(names_at(s, {50, 50}), (Names{"菱#", "底#"})) << "no threshold: the rect counts";
    diamond.set_alpha_hit_threshold(0.5f);
    EXPECT_EQ(names_at(s, {50, 50}), (Names{"底#"}));
    EXPECT_EQ(names_at(s, {150, 50}), (Names{"菱#", "底#"}));
}

// Upright, the bar covers x from 530 to 550 and y from 760 to 1160. The first point is hit only
// because of the rotation; the second would be hit only without it.
TEST(UiRaycast, RotatedWidgetsAreHitWhereTheyAreDrawn) {
    ui_test::Screen s;
    auto& bar = s.canvas.add_child<Image>("杆");
    bar.set_size_delta({400, 20});
    bar.set_rotation(90);  // now standing upright at the centre (540, 960)
    EXPECT_EQ(names_at(s, {540, 1100}), (Names{"杆#"}));
    EXPECT_EQ(names_at(s, {700, 960}), (Names{}));
}

}  // namespace
