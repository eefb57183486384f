/*
 * Checks an orthographic camera's mapping between world units and screen pixels, and the choice of
 * the main camera. The mapping runs through pixel_rect(), the viewport's part of the screen, and
 * is tested by going to the screen and back as well as at known points.
 */
#include "engine/world/camera.h"

#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/headless/headless_backend.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::Vec2;

// The viewport is in fractions of the screen, the size is half the visible height in world units.
// In the last case the viewport is 960 × 864 pixels at (480, 108), and 4 units of height make 216
// pixels per unit.
struct CameraCase {
    Vec2 screen;
    Rect viewport;
    float size;
    Vec2 position;
};

TEST(Camera, ScreenAndWorldRoundTrip) {
    const CameraCase cases[] = {
        {{1080, 1920}, {0, 0, 1, 1}, 5, {0, 0}},
        {{540, 960}, {0, 0, 1, 1}, 12.5f, {3, -7}},
        {{1920, 1080}, {0.25f, 0.1f, 0.5f, 0.8f}, 2, {-40, 15}},
    };
    for (const CameraCase& c : cases) {
        engine::App app(std::make_unique<engine::HeadlessBackend>(c.screen));
        auto& cam = app.scene_root().add_child<Camera>("cam");
        cam.set_viewport(c.viewport);
        cam.set_orthographic_size(c.size);
        cam.set_position(c.position);
        for (Vec2 world : {Vec2{0, 0}, Vec2{1.5f, -2.25f}, Vec2{-30, 40}}) {
            Vec2 back = cam.screen_to_world(cam.world_to_screen(world));
            EXPECT_NEAR(back.x, world.x, 1e-3f);
            EXPECT_NEAR(back.y, world.y, 1e-3f);
        }
        // The camera's position is the viewport's centre; the viewport is 2 × size high.
        Rect px = cam.pixel_rect();
        EXPECT_EQ(cam.world_to_screen(c.position), px.center());
        Vec2 top = cam.world_to_screen(c.position + Vec2{0, c.size});
        EXPECT_NEAR(top.y, px.y + px.h, 1e-3f);
        EXPECT_FLOAT_EQ(cam.aspect(), px.w / px.h);
    }
}

// An untagged camera serves as long as no active one has the tag. The tagged one wins although it
// was added later, and drops out once inactive.
TEST(Camera, MainPrefersTheTaggedCamera) {
    engine::App app;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& a = app.scene_root().add_child<Camera>("a");
    EXPECT_EQ(Camera::main(), &a);
    auto& b = app.scene_root().add_child<Camera>("b");
    b.set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), &b);
    b.set_active(false);
    EXPECT_EQ(Camera::main(), &a);
}

}  // namespace
