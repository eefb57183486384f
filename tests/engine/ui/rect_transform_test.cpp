/*
 * Checks the rectangle arithmetic of widgets: where anchors, pivot, offset, size, scale and
 * rotation put the corners on screen, and how points convert back. The table-driven test builds a
 * fresh screen per row, sets up one widget from that row and compares world_corners() with the
 * row's pixels. The other tests cover nesting, point conversion, set_size() and the canvas factor.
 * The UI scale is set through a static Canvas call, so it outlives a screen and has to be put
 * back.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace {

using engine::Canvas;
using engine::Quad;
using engine::Vec2;
using engine::Widget;

// Compares corner by corner, so a quad with the right outline but a different starting corner
// fails.
void expect_quad(const Quad& got, const Quad& want, const std::string& label) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << label << " corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << label << " corner " << i;
    }
}

// The widget's values are in canvas units and degrees, the corners in screen pixels.
struct RectCase {
    const char* label;
    Vec2 screen;
    float ui_scale;
    Vec2 anchor_min, anchor_max, pivot, pos, size, scale;
    float rotation;
    Quad corners;  // bottom-left, top-left, top-right, bottom-right
};

// In the insets row the size is 1080 - 20 by 1920 - 40, centred, so x runs from 10 to 1070. On the
// 540 × 1200 screen the factor is min(540 / 1080, 1200 / 1920) = 0.5; the canvas fills 960 of the
// 1200 pixels, 120 stay free below it, and (10, 20) lands at (5, 130).
const RectCase kRectCases[] = {
    {"point anchor at the bottom-left",
     {1080, 1920},
     1,
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {1, 1},
     0,
     {{{10, 20}, {10, 70}, {110, 70}, {110, 20}}}},
    {"stretched with insets",
     {1080, 1920},
     1,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {1, 1},
     0,
     {{{10, 20}, {10, 1900}, {1070, 1900}, {1070, 20}}}},
    {"top-right pivot, scaled twice",
     {1080, 1920},
     1,
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {200, 100},
     {2, 2},
     0,
     {{{670, 1710}, {670, 1910}, {1070, 1910}, {1070, 1710}}}},
    {"rotated a quarter turn about its centre",
     {1080, 1920},
     1,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {1, 1},
     90,
     {{{590, 860}, {490, 860}, {490, 1060}, {590, 1060}}}},
    {"half-size screen, letterboxed top and bottom",
     {540, 1200},
     1,
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {1, 1},
     0,
     {{{5, 130}, {5, 155}, {55, 155}, {55, 130}}}},
    {"wide screen, letterboxed left and right",
     {2160, 1920},
     1,
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {1, 1},
     0,
     {{{550, 20}, {550, 70}, {650, 70}, {650, 20}}}},
    {"UI scale 2 on the reference screen",
     {1080, 1920},
     2,
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {1, 1},
     0,
     {{{20, 40}, {20, 140}, {220, 140}, {220, 40}}}},
};

// Restores 1, not the value it found, so guards must not be nested. Without the reset the factor
// of 2 in the last row would carry over into later tests.
class UiScaleGuard {
  public:
    explicit UiScaleGuard(float s) { Canvas::set_ui_scale(s); }
    ~UiScaleGuard() { Canvas::set_ui_scale(1); }
};

TEST(RectTransform, CornersFollowAnchorsPivotScaleRotationAndCanvasFit) {
    for (const RectCase& c : kRectCases) {
        UiScaleGuard scale(c.ui_scale);
        ui_test::Screen screen(c.screen);
        auto& w = screen.canvas.add_child<Widget>("w");
        w.set_anchors(c.anchor_min, c.anchor_max);
        w.set_pivot(c.pivot);
        w.set_anchored_position(c.pos);
        w.set_size_delta(c.size);
        w.set_local_scale(c.scale);
        w.set_rotation(c.rotation);
        expect_quad(w.world_corners(), c.corners, c.label);
    }
}

// The parent's centre is (540, 960). Its top-right corner, (100, 100) from there, turns to (-100,
// 100), which puts the child's pivot at (440, 1060).
TEST(RectTransform, ChildrenFollowTheirParentsRotation) {
    ui_test::Screen screen;
    auto& parent = screen.canvas.add_child<Widget>("parent");
    parent.set_size_delta({200, 200});
    parent.set_rotation(90);
    auto& child = parent.add_child<Widget>("child");
    child.set_anchors({1, 1}, {1, 1});
    child.set_pivot({1, 1});
    child.set_size_delta({50, 50});
    // The child sits in the parent's top-right corner, which the turn takes to the top-left.
    expect_quad(child.world_corners(), {{{490, 1010}, {440, 1010}, {440, 1060}, {490, 1060}}},
                "child");
}

TEST(RectTransform, ScreenAndLocalPointsConvertBothWays) {
    ui_test::Screen screen({540, 1200});
    auto& w = screen.canvas.add_child<Widget>("w");
    w.set_size_delta({300, 100});
    w.set_rotation(30);
    w.set_local_scale({1.5f, 0.5f});
    // Local points count from the centre pivot, so a 300 × 100 widget reaches 150 and 50 units
    // out; these four lie inside, and x = 160 below lies outside.
    for (Vec2 local : {Vec2{0, 0}, Vec2{-149, -49}, Vec2{140, 45}, Vec2{-20, 30}}) {
        Vec2 on_screen = w.local_to_screen(local), back;
        ASSERT_TRUE(w.screen_to_local(on_screen, back));
        EXPECT_NEAR(back.x, local.x, 0.01f);
        EXPECT_NEAR(back.y, local.y, 0.01f);
        EXPECT_TRUE(w.contains_screen_point(on_screen));
    }
    EXPECT_FALSE(w.contains_screen_point(w.local_to_screen({160, 0})));
    // A zero scale maps a whole line of local points to one pixel, so there is no inverse and the
    // conversion has to report failure.
    w.set_local_scale({0, 1});
    Vec2 ignored;
    EXPECT_FALSE(w.screen_to_local({270, 600}, ignored)) << "a flattened widget has no local point";
}

TEST(RectTransform, SetSizeAccountsForStretchedAnchors) {
    ui_test::Screen screen;
    auto& w = screen.canvas.add_child<Widget>("w");
    w.set_anchors({0, 0}, {0.5f, 1});
    w.set_size({300, 1000});
    // The anchors span half the width and the full height, 540 × 1920, and the delta is what
    // set_size() adds to that: (-240, -920).
    EXPECT_EQ(w.size_delta(), (Vec2{300 - 540, 1000 - 1920}));
    EXPECT_EQ(w.size(), (Vec2{300, 1000}));
}

TEST(RectTransform, CanvasScaleFactorFitsTheReferenceResolution) {
    ui_test::Screen screen({720, 1920});
    // Width allows 720 / 1080, height allows 1, and the smaller one wins; the canvas keeps its
    // reference size in its own units.
    EXPECT_FLOAT_EQ(screen.canvas.scale_factor(), 720.0f / 1080);
    EXPECT_EQ(screen.canvas.size(), (Vec2{1080, 1920}));
}

}  // namespace
