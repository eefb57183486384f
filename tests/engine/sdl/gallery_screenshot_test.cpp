// The widget gallery rendered offscreen and saved as a PNG, then read back: its coloured
// words show in their colours, its vector picture keeps its shape, its texts are drawn.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/gallery_scene.h"
#include "engine/app.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/texture.h"
#include "engine/ui/canvas.h"

namespace {

using namespace engine;

// Each channel must be within the tolerance on its own; alpha is not compared.
bool near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The edges start inverted so that the first matching pixel sets all four. They mean something
// only when count is above zero.
struct Ink {
    int count = 0;
    float left = 1e9f, right = -1, bottom = 1e9f, top = -1;
    // Edges are pixel indices, so right - left is one less than the number of columns spanned.
    Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

// Scans the rectangle with its far edges excluded and gathers every match into one box, so a stray
// pixel of the same colour widens it.
Ink ink(const Texture& shot, Color colour, Rect within, float tolerance = 0.06f) {
    Ink found;
    for (int y = static_cast<int>(within.y); y < static_cast<int>(within.y + within.h); ++y)
        for (int x = static_cast<int>(within.x); x < static_cast<int>(within.x + within.w); ++x)
            if (near(shot.pixel(x, y), colour, tolerance)) {
                ++found.count;
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                found.left = std::min(found.left, fx), found.right = std::max(found.right, fx);
                found.bottom = std::min(found.bottom, fy), found.top = std::max(found.top, fy);
            }
    return found;
}

// One gallery and one screenshot serve every test of the suite.
class GalleryScreenshotTest : public ::testing::Test {
  protected:
    // If the window or the screenshot fails, the matching pointer stays null and SetUp reports it
    // for each test.
    static void SetUpTestSuite() {
        auto backend = make_window_backend({.offscreen = true});
        if (!backend) return;
        app_ = std::make_unique<App>(std::move(backend));
        build_gallery_scene(app_->scene_root());
        for (int frame = 0; frame < 3; ++frame)
            app_->step(1 / 60.0f);
        // The process id keeps test runs going on at the same time from sharing a file.
        const std::string png = (std::filesystem::temp_directory_path() /
                                 ("xuanming_gallery_" + std::to_string(getpid()) + ".png"))
                                    .string();
        if (save_screenshot(app_->backend(), png)) shot_ = load_texture(png);
        // Comes after loading, and does no harm when no file was written.
        std::filesystem::remove(png);
    }
    // Static members would otherwise live until the program exits.
    static void TearDownTestSuite() {
        shot_.reset();
        app_.reset();
    }
    void SetUp() override {
        // A fatal failure here skips the test body, so shot() and screen_rect() can dereference
        // without checking.
        ASSERT_NE(app_, nullptr) << "the offscreen window did not open";
        ASSERT_NE(shot_, nullptr) << "the screenshot was not written";
    }
    const Texture& shot() const { return *shot_; }

    // Looks through the canvases directly under the scene root and takes the first widget of that
    // name. A miss fails the test but lets it run on with a default rectangle.
    Rect screen_rect(const char* element) const {
        for (std::size_t i = 0; i < app_->scene_root().child_count(); ++i)
            if (auto* canvas = dynamic_cast<Canvas*>(&app_->scene_root().child(i)))
                if (auto* w = dynamic_cast<Widget*>(canvas->find_descendant(element)))
                    return w->screen_rect();
        ADD_FAILURE() << "no " << element << " in the gallery";
        return {};
    }

    static inline std::unique_ptr<App> app_;
    static inline TextureRef shot_;
};

TEST_F(GalleryScreenshotTest, ThePngIsTheWholeWindow) {
    ASSERT_FALSE(shot().placeholder());
    EXPECT_EQ(shot().width(), 540);
    EXPECT_EQ(shot().height(), 960);
}

TEST_F(GalleryScreenshotTest, ColouredRunsShowInTheirColoursInReadingOrder) {
    const Rect text = screen_rect("彩色文字");
    // Lies left of any pixel, so the first run passes and each later one must start further right.
    float last_left = -1;
    for (std::uint32_t colour : {0xB62F2Fu, 0xC9A227u, 0x5B8C6Au, 0x3B6FB6u}) {
        const Ink run = ink(shot(), Color::hex(colour), text);
        EXPECT_GT(run.count, 60) << std::hex << colour;
        EXPECT_GT(run.left, last_left) << std::hex << colour;
        // y grows upwards, so the text's top edge is y + h, and even the lowest pixel of a run
        // must be within 40 px of it.
        EXPECT_GT(run.bottom, text.y + text.h - 40) << "on the first line: " << std::hex << colour;
        last_left = run.left;
    }
}

TEST_F(GalleryScreenshotTest, TheVectorPictureKeepsItsShape) {
    // The picture's sun: a disc of radius 32 centred at (300, 56) of its 400 × 240 box.
    const Rect picture = screen_rect("画卷");
    // Turns the picture's own units into screen pixels: at 200 px wide the scale is 0.5, the
    // radius 16 and the expected area about 804 pixels.
    const float scale = picture.w / 400;
    const Ink sun = ink(shot(), Color::hex(0xB62F2F), picture);
    const float r = 32 * scale;
    // A fifth of the area is allowed either way, as pixels blended at the disc's edge may miss the
    // colour.
    EXPECT_NEAR(sun.count, 3.14159f * r * r, 0.2f * 3.14159f * r * r);
    EXPECT_NEAR(sun.right - sun.left, 2 * r, 3);
    EXPECT_NEAR(sun.top - sun.bottom, 2 * r, 3);
    EXPECT_NEAR(sun.centre().x, picture.x + 300 * scale, 2);
    // The picture measures y down from its top and the screen measures it up, hence the
    // subtraction from the top edge.
    EXPECT_NEAR(sun.centre().y, picture.y + picture.h - 56 * scale, 2);
}

TEST_F(GalleryScreenshotTest, TextAreasAreNotEmpty) {
    // Matched with twice the default tolerance below, so that more of the softened edges of thin
    // strokes count.
    const Color ink_colour = Color::hex(0x2B2B2B);
    EXPECT_GT(ink(shot(), ink_colour, screen_rect("标题"), 0.12f).count, 400);
    EXPECT_GT(ink(shot(), ink_colour, screen_rect("彩色文字"), 0.12f).count, 400);
    // The list's rows are parchment on dark, and stay inside their frame.
    const Rect list = screen_rect("物品列表");
    EXPECT_GT(ink(shot(), Color::hex(0xEDE4D3), list, 0.1f).count, 300);
}

}  // namespace
