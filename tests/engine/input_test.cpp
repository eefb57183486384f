/*
 * Checks how queued pointer and touch events are spread over frames. Calls such as mouse_press
 * only queue; begin_frame then takes events up to the point where one would hide another, and
 * leaves the rest for later frames. has_pending tells whether anything is still waiting.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

TEST(Input, APressKeepsItsPositionWhenAMoveIsQueuedBehindIt) {
    Input in;
    in.mouse_press({10, 10});
    in.mouse_move({40, 10});
    in.mouse_move({80, 10});
    in.mouse_release({80, 10});
    in.begin_frame();
    EXPECT_TRUE(in.button_down());
    EXPECT_EQ(in.pointer_position(), (Vec2{10, 10}));
    in.begin_frame();  // the moves of one frame come together, then the release
    EXPECT_TRUE(in.button_up());
    EXPECT_EQ(in.pointer_position(), (Vec2{80, 10}));
    EXPECT_FALSE(in.has_pending());

    in.touch_begin(1, {5, 5});
    in.touch_move(1, {25, 5});
    in.begin_frame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::began);
    EXPECT_EQ(in.touch(0).position, (Vec2{5, 5}));
    in.begin_frame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::moved);
    // The delta is the way moved since the last frame: from x 5 to x 25 gives 20.
    EXPECT_EQ(in.touch(0).delta, (Vec2{20, 0}));
}

TEST(Input, AFingerThatBeginsAgainWithoutEndingDoesNotStallTheQueue) {
    Input in;
    in.touch_begin(1, {5, 5});
    in.begin_frame();
    in.begin_frame();  // held; its end is lost
    // Finger 1 is still held, so this begin cannot be shown at once: the next frame ends the old
    // touch, and the one after it begins the new one.
    in.touch_begin(1, {50, 50});
    in.press_back();
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::ended) << "the old touch ends first";
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::began);
    EXPECT_EQ(in.touch(0).position, (Vec2{50, 50}));
    // The back press queued behind the new touch comes out in the same frame, so the lost end
    // costs one frame and no event.
    EXPECT_TRUE(in.back_pressed());
    EXPECT_FALSE(in.has_pending());
}

}  // namespace
