// How the map camera fits a background into the middle of the screen and where it may go.
#include "run/camera_controller.h"

#include <gtest/gtest.h>

namespace {

using engine::Bounds;
using engine::Vec2;

// The middle area of a 540 × 960 screen between the bars: about 0.79 wide for 1 high.
constexpr float 视口 = 540.0f / 685.0f;

struct 例 {
    const char* 名称;
    Bounds 背景;
    bool 背景更宽;
    float 正交大小;
    Vec2 最小, 最大;  // the camera centre's range
};

TEST(相机控制器Test, FitsTheShortAxisAndScrollsTheLongOneWithinThePicture) {
    const 例 表[] = {
        // 30 × 12, centre (15, 6): the height fits (size 6), x runs over 30 - 6·2·a.
        {"wide",
         {{15, 6}, {15, 6}},
         true,
         6,
         {15 - (30 - 12 * 视口) / 2, 6},
         {15 + (30 - 12 * 视口) / 2, 6}},
        // 12 × 21.33, centre (6, 10.665): the width fits, y runs over 21.33 - 12 / a.
        {"tall",
         {{6, 10.665f}, {6, 10.665f}},
         false,
         6 / 视口,
         {6, 10.665f - (21.33f - 12 / 视口) / 2},
         {6, 10.665f + (21.33f - 12 / 视口) / 2}},
        // Exactly the view's shape: not wider, and no room to scroll.
        {"same shape", {{5, 5}, {5 * 视口, 5}}, false, 5, {5, 5}, {5, 5}},
    };
    for (const auto& e : 表) {
        const auto v = 相机控制器::计算视野(e.背景, 视口);
        EXPECT_EQ(v.背景更宽, e.背景更宽) << e.名称;
        EXPECT_NEAR(v.正交大小, e.正交大小, 1e-4) << e.名称;
        EXPECT_NEAR(v.最小X, e.最小.x, 1e-3) << e.名称;
        EXPECT_NEAR(v.最大X, e.最大.x, 1e-3) << e.名称;
        EXPECT_NEAR(v.最小Y, e.最小.y, 1e-3) << e.名称;
        EXPECT_NEAR(v.最大Y, e.最大.y, 1e-3) << e.名称;
        // Following a piece beyond either end of the scroll axis stops at that end; the
        // other axis stays on the centre.
        for (Vec2 远 : {Vec2{-100, -100}, Vec2{100, 100}}) {
            const Vec2 p = 相机控制器::聚焦位置(v, e.背景, 视口, 远);
            const Vec2 端 = 远.x < 0 ? e.最小 : e.最大;
            EXPECT_NEAR(p.x, 端.x, 1e-3) << e.名称;
            EXPECT_NEAR(p.y, 端.y, 1e-3) << e.名称;
        }
    }
}

TEST(相机控制器Test, ABackgroundNarrowerThanTheViewKeepsItsCentre) {
    // Scrolled sideways, yet at a size where the picture does not fill the view across:
    // the camera keeps the middle instead of clamping into a range turned inside out.
    const Bounds 背景{{4, 3}, {3, 3}};  // 6 × 6
    auto v = 相机控制器::计算视野(背景, 0.5f);
    ASSERT_TRUE(v.背景更宽);
    v.正交大小 = 10;  // a view far bigger than the picture
    const Vec2 p = 相机控制器::聚焦位置(v, 背景, 0.5f, {0, 100});
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 3);
}

}  // namespace
