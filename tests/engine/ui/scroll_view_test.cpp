/*
 * Checks the link between a ScrollView's normalised position and its content's anchored offset, in
 * both directions. The travel is the content's size minus the view's; vertically 1 is the top,
 * horizontally 0 is the left. Tests set a position and read the offset back, or drag through the
 * simulated input and let frames run. The last one swaps in a content that takes its height from
 * its rows.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/line_layout.h"
#include "ui_test_support.h"

namespace {

using engine::ScrollView;
using engine::Vec2;

struct ScrollCase {
    float set_to;
    float content_y;  // anchored position of a top-anchored content
};

TEST(ScrollView, NormalisedPositionsMapToTheContentsOffset) {
    ui_test::Screen s({540, 960});  // canvas units are twice the pixels here
    auto& view = ui_test::place<ScrollView>(s.canvas, "列表", {0, 0, 400, 400});
    view.content().set_size_delta({0, 1000});
    // 1 = top: the content's top at the viewport's top; 0 = its bottom at the bottom.
    const ScrollCase cases[] = {{1, 0}, {0, 600}, {0.25f, 450}, {-3, 600}, {7, 0}};
    // The travel is 1000 - 400 = 600 and y = (1 - position) × 600, so 0.25 gives 450. Values
    // outside 0 to 1 are clamped: -3 acts as 0 and 7 as 1.
    for (auto c : cases) {
        view.set_vertical_normalized_position(c.set_to);
        EXPECT_FLOAT_EQ(view.content().anchored_position().y, c.content_y) << c.set_to;
        EXPECT_FLOAT_EQ(view.vertical_normalized_position(), std::clamp(c.set_to, 0.0f, 1.0f));
    }
}

TEST(ScrollView, HorizontalPositionRunsFromTheLeft) {
    ui_test::Screen s;
    auto& view = ui_test::place<ScrollView>(s.canvas, "横", {0, 0, 400, 200});
    view.set_horizontal(true);
    view.set_vertical(false);
    view.content().set_size_delta({600, 0});  // 1000 wide in a 400 wide view
    EXPECT_FLOAT_EQ(view.horizontal_normalized_position(), 0);
    view.set_horizontal_normalized_position(1);
    EXPECT_FLOAT_EQ(view.content().anchored_position().x, -600);
    // One pixel is one canvas unit on the default screen, so 100 pixels take the offset from -600
    // to -500, which reads as 500 / 600.
    s.drag({300, 100}, {400, 100});  // dragging right shows more of the left
    EXPECT_NEAR(view.horizontal_normalized_position(), 500.0f / 600, 1e-4);
}

TEST(ScrollView, ShortContentStaysAtTheTop) {
    ui_test::Screen s;
    auto& view = ui_test::place<ScrollView>(s.canvas, "短", {0, 0, 400, 400});
    view.content().set_size_delta({0, 100});
    // A content of 100 in a view of 400 has no travel, so the request for the bottom is dropped
    // and the position still reads 1.
    view.set_vertical_normalized_position(0);
    EXPECT_FLOAT_EQ(view.vertical_normalized_position(), 1);
    EXPECT_FLOAT_EQ(view.content().anchored_position().y, 0);
    s.drag({200, 200}, {200, 50});
    EXPECT_FLOAT_EQ(view.content().anchored_position().y, 0) << "nothing to scroll";
}

TEST(ScrollView, ALaidOutContentIsMeasuredBeforeScrolling) {
    ui_test::Screen s;
    auto& view = ui_test::place<ScrollView>(s.canvas, "表", {0, 0, 400, 400});
    auto& rows = view.viewport().add_child<engine::VerticalLayout>("行");
    rows.set_anchors({0, 1}, {1, 1});
    rows.set_pivot({0, 1});
    rows.set_size_delta({0, 0});
    // The height starts at 0 and comes from the rows: 8 × 100 = 800, less the 400 of the view,
    // leaves the 400 expected below. A stale height would leave nothing to scroll.
    rows.set_fit_height(true);
    view.set_content(rows);
    for (int i = 0; i < 8; ++i)
        rows.add_child<engine::Widget>("r").set_size_delta({400, 100});
    // No frame has passed: the content is measured on demand.
    view.set_vertical_normalized_position(0);
    EXPECT_FLOAT_EQ(rows.anchored_position().y, 400);
}

}  // namespace
