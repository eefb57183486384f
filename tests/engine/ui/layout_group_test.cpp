/*
 * Places children in vertical, horizontal and grid layouts and compares their screen rects with
 * positions worked out by hand. A layout is brought up to date either by a direct call to rebuild
 * or by itself, through a frame or a raycast, and both ways are covered. The y axis points up, so
 * a layout that fills from the top counts down from its upper edge.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace {

using engine::Rect;
using engine::TextAnchor;
using engine::Vec2;

// Rect of a child relative to the canvas's bottom-left, on a 1080 × 1920 screen.
Rect at(const engine::Widget& w) {
    // On the 1080 × 1920 screen one canvas unit is one pixel, so screen rects can be compared with
    // layout units directly.
    return w.screen_rect();
}

TEST(UiLayoutGroup, VerticalStacksFromTheTopInsideThePadding) {
    ui_test::Screen s;
    auto& list = ui_test::place<engine::VerticalLayout>(s.canvas, "列", {100, 100, 300, 500});
    list.set_padding({10, 20, 5, 0});
    list.set_spacing(10);
    list.set_child_alignment(TextAnchor::upper_center);
    auto& a = list.add_child<engine::Image>("a");
    a.set_size_delta({100, 50});
    auto& hidden = list.add_child<engine::Image>("hidden");
    hidden.set_active(false);
    auto& b = list.add_child<engine::Image>("b");
    b.set_size_delta({200, 60});
    list.rebuild();
    // Inner width 270 from x = 110; each child centred across it.
    EXPECT_EQ(at(a), (Rect{195, 545, 100, 50}));
    // The list's top is at 600 and the top padding takes 5, so the first child spans 545 to 595.
    // Then 545 - 10 - 60 = 475: the hidden child between them adds neither height nor a second
    // gap.
    EXPECT_EQ(at(b), (Rect{145, 475, 200, 60}));

    // With the width controlled, the child's own 100 gives way to the full inner width of 270.
    list.set_control_child_width(true);
    list.rebuild();
    EXPECT_EQ(at(a), (Rect{110, 545, 270, 50}));
}

TEST(UiLayoutGroup, RebuildsByItselfWhenChildrenChange) {
    ui_test::Screen s;
    auto& row = ui_test::place<engine::HorizontalLayout>(s.canvas, "行", {0, 0, 1000, 100});
    row.set_spacing(5);
    row.add_child<engine::Image>("a").set_size_delta({100, 100});
    s.frames();
    auto& b = row.add_child<engine::Image>("b");
    b.set_size_delta({100, 100});
    // The first child ends at 100 and the gap is 5, so the new one spans 105 to 205. No frame has
    // run since it was added; the raycast alone must bring the layout up to date.
    EXPECT_EQ(s.events.raycast_all({150, 50}).front().widget, &b)
        << "a raycast sees the new child where the layout puts it";
    row.child(0).set_active(false);
    s.frames();
    EXPECT_EQ(at(b), (Rect{0, 0, 100, 100}));
}

TEST(UiLayoutGroup, ControlledHeightsFollowWrappedText) {
    ui_test::Screen s;
    auto& list = ui_test::place<engine::VerticalLayout>(s.canvas, "列", {0, 0, 100, 1000});
    list.set_control_child_width(true);
    list.set_control_child_height(true);
    list.set_fit_height(true);
    auto& text = list.add_child<engine::Text>("t", "一二三四五");
    text.set_font_size(40);  // two characters a line in 100 units: three lines
    // A wrong size on purpose. At 400 wide the five characters would fit on one line, so the
    // expected height of three lines comes out only if the width is set before the height is
    // measured.
    text.set_size_delta({400, 10});
    list.rebuild();
    EXPECT_FLOAT_EQ(text.size().y, 3 * 48);
    EXPECT_FLOAT_EQ(list.size().y, 3 * 48);
}

struct GridCase {
    engine::GridConstraint constraint;
    int count;
    int expected_columns;
};

TEST(UiLayoutGroup, GridFillsRowsFromTheTopLeft) {
    ui_test::Screen s;
    auto& grid = ui_test::place<engine::GridLayout>(s.canvas, "格", {0, 0, 350, 1000});
    grid.set_cell_size({100, 80});
    grid.set_spacing({10, 20});
    for (int i = 0; i < 7; ++i)
        grid.add_child<engine::Image>("c");
    // Flexible fits three columns, since 3 × 100 + 2 × 10 = 320 goes into 350 and a fourth cell
    // would need 430. Two fixed rows for seven children need four columns, 7 / 2 rounded up. A
    // count of 0 means the constraint count is left alone.
    for (GridCase c : {GridCase{engine::GridConstraint::flexible, 0, 3},
                       GridCase{engine::GridConstraint::fixed_column_count, 2, 2},
                       GridCase{engine::GridConstraint::fixed_row_count, 2, 4}}) {
        grid.set_constraint(c.constraint);
        if (c.count) grid.set_constraint_count(c.count);
        grid.rebuild();
        int cols = c.expected_columns;
        EXPECT_EQ(grid.columns(7, 350), cols);
        auto& fifth = dynamic_cast<engine::Widget&>(grid.child(4));
        // Cells repeat every 110 across and 100 down. With three columns, index 4 falls in column
        // 1 of row 1: x = 110, y = 1000 - 80 - 100 = 820.
        EXPECT_EQ(at(fifth), (Rect{(4 % cols) * 110.0f, 1000 - 80 - (4 / cols) * 100.0f, 100, 80}))
            << cols << " columns";
    }
}

}  // namespace
