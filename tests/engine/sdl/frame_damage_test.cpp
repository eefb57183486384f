// Which parts of a frame are painted again: the bounds of commands that are new, gone or
// changed since the last frame, and nothing where the same commands cover the same
// pixels in the same order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/frame_damage.h"

namespace {

using namespace engine;

// Rectangles here are x, y, width and height in pixels.
const PixelRect kScreen{0, 0, 540, 960};

// Overlapping rectangles are counted twice, so the limits below bound the pixels really painted,
// repeats included.
long area_of(const std::vector<PixelRect>& rects) {
    long area = 0;
    for (const PixelRect& r : rects)
        area += r.area();
    return area;
}

// Adds up what each rectangle shares with the target, which equals the covered area as long as the
// rectangles do not overlap one another.
bool covers(const std::vector<PixelRect>& rects, const PixelRect& what) {
    long covered = 0;
    for (const PixelRect& r : rects)
        covered += r.intersection(what).area();
    return covered >= what.area();
}

// A background, a panel and three pictures on it, the first two overlapping.
std::vector<Painted> frame() {
    // Listed in painting order, an id and then its bounds. The cases below pick entries by index:
    // f[3] is id 4, which shares x 80 to 100 with id 3.
    return {{1, kScreen},
            {2, {20, 20, 500, 400}},
            {3, {40, 40, 60, 60}},
            {4, {80, 40, 60, 60}},
            {5, {200, 40, 60, 60}}};
}

TEST(FrameDamage, TheFirstFrameAndOneAfterForgettingArePaintedWhole) {
    FrameDamage damage;
    // Each call compares with the frame of the call before and then takes its place, so the order
    // of the calls matters.
    EXPECT_EQ(damage.changed(frame(), kScreen), std::vector<PixelRect>{kScreen});
    EXPECT_TRUE(damage.changed(frame(), kScreen).empty());  // nothing changed
    damage.forget();
    EXPECT_EQ(damage.changed(frame(), kScreen), std::vector<PixelRect>{kScreen});
    // A new screen size repaints everything, even though the commands are the same.
    const PixelRect wider{0, 0, 600, 960};
    EXPECT_EQ(damage.changed(frame(), wider), std::vector<PixelRect>{wider});
}

TEST(FrameDamage, OnlyWhatChangedIsPaintedAgain) {
    struct Case {
        const char* what;
        std::vector<Painted> next;
        std::vector<PixelRect> damaged;  // must be covered
        long most;                       // pixels painted at most
    };
    // Every case edits its own fresh copy of the frame.
    auto with = [](auto change) {
        std::vector<Painted> f = frame();
        change(f);
        return f;
    };
    const Case cases[] = {
        {"a picture looks different",
         with([](auto& f) { f[3].look = 40; }),
         {{80, 40, 60, 60}},
         3600},
        {"a picture moved",
         with([](auto& f) {
             f[3].bounds = {130, 300, 60, 60};
         }),
         {{80, 40, 60, 60}, {130, 300, 60, 60}},
         2 * 3600},
        {"a tooltip opened on top",
         with([](auto& f) {
             f.push_back({9, {300, 500, 100, 40}});
         }),
         {{300, 500, 100, 40}},
         4000},
        {"a picture in the middle went",
         with([](auto& f) { f.erase(f.begin() + 3); }),
         {{80, 40, 60, 60}},
         3600},
        {"one was put in the middle",
         with([](auto& f) {
             // Id 5 slides from index 4 to 5, yet the limit of 400 is just the new 20 × 20
             // picture, so a shifted index alone must not count as a change.
             f.insert(f.begin() + 3, {9, {150, 60, 20, 20}});
         }),
         {{150, 60, 20, 20}},
         400},
        // Two overlapping pictures in the other order: where they overlap changes.
        {"two swapped places",
         with([](auto& f) { std::swap(f[2], f[3]); }),
         {{80, 40, 20, 60}},
         2 * 3600 + 4096},
        {"the background changed",
         with([](auto& f) { f[0].look = 10; }),
         {kScreen},
         kScreen.area()},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        // Only sets the frame to compare with; its whole-screen result is not needed.
        damage.changed(frame(), kScreen);
        const auto rects = damage.changed(c.next, kScreen);
        for (const PixelRect& r : c.damaged)
            EXPECT_TRUE(covers(rects, r)) << c.what;
        // Without this upper limit, repainting the whole screen every time would pass too.
        EXPECT_LE(area_of(rects), c.most) << c.what;
    }
}

TEST(FrameDamage, NearbyChangesArePaintedAsOneAndFarOnesApart) {
    FrameDamage damage;
    std::vector<Painted> many = {{1, kScreen}};
    // Ten columns 50 px apart and six rows 150 px apart. The background sits at index 0, so
    // picture i is at index i + 1.
    for (int i = 0; i < 60; ++i)
        many.push_back(
            {static_cast<std::uint64_t>(100 + i), {(i % 10) * 50, (i / 10) * 150, 20, 20}});
    damage.changed(many, kScreen);
    auto next = many;
    next[1].look = 7, next[2].look = 8;  // at x 0 and 50, 20 px wide: 30 px apart
    const auto near = damage.changed(next, kScreen);
    ASSERT_EQ(near.size(), 1U);
    EXPECT_TRUE(covers(near, {0, 0, 70, 20}));
    // Index 2 keeps its look from the last frame, so just two pictures differ: one at (0, 0) and
    // one at (400, 750). The limit of 2 × 400 leaves no room for a joined rectangle.
    next[1].look = 9, next[59].look = 10;  // opposite corners
    const auto far = damage.changed(next, kScreen);
    EXPECT_EQ(far.size(), 2U);
    EXPECT_LE(area_of(far), 2 * 400);
}

TEST(FrameDamage, PixelsOwedAreRepaintedTheNextFrameEvenUnchanged) {
    FrameDamage damage;
    damage.changed(frame(), kScreen);
    // The commands stay the same, so this request is the sole reason for the next call to return
    // anything.
    damage.repaint_next({40, 40, 60, 60});
    const auto owed = damage.changed(frame(), kScreen);
    EXPECT_TRUE(covers(owed, {40, 40, 60, 60}));
    EXPECT_TRUE(damage.changed(frame(), kScreen).empty());  // paid once
}

TEST(FrameDamage, DamageOffTheScreenIsDropped) {
    FrameDamage damage;
    damage.changed(frame(), kScreen);
    auto next = frame();
    next.push_back({9, {-100, -100, 50, 50}});
    // Reaches to 580 and 1000; cut at 540 and 960 it leaves 10 × 10 pixels, while the picture
    // before it ends at -50 and leaves none.
    next.push_back({10, {530, 950, 50, 50}});
    const auto rects = damage.changed(next, kScreen);
    ASSERT_EQ(rects.size(), 1U);
    EXPECT_EQ(rects[0], (PixelRect{530, 950, 10, 10}));
}

}  // namespace
