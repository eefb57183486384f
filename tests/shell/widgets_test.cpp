// The frame's small widgets screens attach to their elements: the safe-area adapter, the
// button that answers only on opaque pixels, the wrapping row and the swelling text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/break_text_animation.h"
#include "shell/diamond_button.h"
#include "shell/horizontal_arranger.h"
#include "shell/safe_area_adapter.h"
#include "support/widget_canvas.h"

namespace {

using engine::Rect;
using engine::Vec2;

TEST(控件Test, TheSafeAreaAdapterScalesByItsModeAndInsetsTheSafeArea) {
    const Vec2 参考{1080, 1920};
    const struct {
        int 模式;
        float 系数;
    } 表[] = {{0, 1.0f}, {1, 1.25f}, {2, 1.0f}, {7, 1.0f}};
    // The expected 1.25 is the height ratio 2400 / 1920, while the width ratio 1080 / 1080 is 1.
    // Mode 7 checks that a number outside the first three also gives 1.
    for (const auto& e : 表)
        EXPECT_FLOAT_EQ(UISafeAreaAdapter::缩放系数(e.模式, {1080, 2400}, 参考), e.系数) << e.模式;
    // The margin is taken off both ends of the safe area before dividing by the screen size:
    // vertically (100 + 20) / 2400 and (100 + 2200 - 20) / 2400.
    const auto [最小, 最大] =
        UISafeAreaAdapter::安全区锚点({0, 100, 1080, 2200}, {10, 20}, {0, 0, 1080, 2400});
    EXPECT_FLOAT_EQ(最小.x, 10.0f / 1080);
    EXPECT_FLOAT_EQ(最小.y, 120.0f / 2400);
    EXPECT_FLOAT_EQ(最大.x, 1070.0f / 1080);
    EXPECT_FLOAT_EQ(最大.y, 2280.0f / 2400);
    // A canvas letterboxed in a wide window: the safe area (the whole screen) insets nothing.
    const auto [宽最小, 宽最大] =
        UISafeAreaAdapter::安全区锚点({0, 0, 1920, 1080}, {0, 0}, {656, 0, 608, 1080});
    // Without a clamp the anchors would be (0 - 656) / 608, about -1.08, and (1920 - 656) / 608,
    // about 2.08, which would stretch the content beyond the canvas.
    EXPECT_EQ(宽最小, (Vec2{0, 0}));
    EXPECT_EQ(宽最大, (Vec2{1, 1}));
}

// A 100 × 100 diamond: opaque where |x - 50| + |y - 50| < 50.
engine::SpriteRef 菱形() {
    // Pixels outside the diamond have alpha 25/255, about 0.1, so a button that rejected only
    // fully transparent pixels would fail the corner clicks.
    auto 纹理 = std::make_shared<engine::Texture>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            纹理->set_pixel(x, y,
                            std::abs(x - 50) + std::abs(y - 50) < 50
                                ? engine::Color::white()
                                : engine::Color{1, 1, 1, 25.0f / 255});
    return engine::Sprite::whole(std::move(纹理));
}

TEST_F(画布上的控件, TheDiamondButtonAnswersOnlyOnItsOpaquePixels) {
    auto& 按钮 = 画布->add_child<DiamondButton>("菱形");
    按钮.set_sprite(菱形());
    // Twice the texture's size, so a click position has to be scaled down to find its pixel.
    按钮.set_size_delta({200, 200});
    int 点了 = 0;
    按钮.onDiamondClick.add_listener([&] { ++点了; });
    const Rect 框 = 按钮.screen_rect();
    engine::log::Capture 日志;
    for (Vec2 点 :
         {框.center(), Vec2{框.x + 2, 框.y + 2}, Vec2{框.x + 框.w - 2, 框.y + 框.h - 2}}) {
        // The event goes straight to the button, since this scene has no EventSystem to deliver
        // taps.
        engine::PointerEvent 事件;
        事件.kind = engine::PointerKind::click;
        事件.position = 点;
        按钮.handle_pointer(事件);
    }
    EXPECT_EQ(点了, 1);  // the centre; the corners are (nearly) transparent
    EXPECT_TRUE(日志.contains("点击了菱形有效区域，执行绑定事件"));
    // Without a sprite there are no pixels to test, so even the centre, accepted above, is
    // refused.
    按钮.set_sprite(nullptr);
    engine::PointerEvent 事件;
    事件.position = 框.center();
    EXPECT_FALSE(按钮.IsClickOnValidArea(事件));
}

TEST_F(画布上的控件, TheArrangerWrapsRowsEitherWay) {
    for (auto 方向 : {ArrangementDirection::LeftToRight, ArrangementDirection::RightToLeft}) {
        auto& 行 = 画布->add_child<HorizontalArranger>("行");
        行.direction = 方向;
        for (float 宽 : {200.0f, 200.0f, 200.0f, 600.0f})
            行.add_child<engine::Widget>("子").set_size_delta({宽, 宽 == 600 ? 50.0f : 80.0f});
        行.ArrangeChildren();
        const float 向 = 方向 == ArrangementDirection::LeftToRight ? 1 : -1;
        // Neighbours start 210 apart, the width of 200 plus a gap of 10, and rows drop by 80 + 10.
        // The third child would end at 620 and wraps, and the 600 wide one takes a third row.
        // Right to left mirrors x and puts the pivot on the right edge.
        const Vec2 期望[] = {{0, 0}, {210 * 向, 0}, {0, -90}, {0, -180}};
        for (std::size_t i = 0; i < 4; ++i) {
            auto& 子 = static_cast<engine::Widget&>(行.child(i));
            EXPECT_EQ(子.anchored_position(), 期望[i]) << i;
            EXPECT_EQ(子.pivot(), (Vec2{向 > 0 ? 0.0f : 1.0f, 1}));
        }
        行.destroy();
    }
}

TEST_F(画布上的控件, TheBreakingTextDoublesInAThirdOfASecondAndGoesHalfASecondLater) {
    auto& 字 = 画布->add_child<BreakTextAnimation>("破");
    字.add_child<engine::Text>("字", "破!");
    走(1.0f / 6);
    // Ten frames are half the growth. One frame adds about 0.05, so the tolerance forgives being a
    // single frame off.
    EXPECT_NEAR(字.local_scale().x, 1.5f, 0.06f);
    走(1.0f / 6 + 1.0f / 60);
    EXPECT_FLOAT_EQ(字.local_scale().x, 2.0f);
    // This ends at frame 48, 0.8 s, just short of 1/3 + 1/2 s. The next wait ends at 0.9 s, just
    // past it.
    走(0.45f);
    EXPECT_EQ(画布->child_count(), 1u);
    走(0.1f);
    EXPECT_EQ(画布->child_count(), 0u);
}

}  // namespace
