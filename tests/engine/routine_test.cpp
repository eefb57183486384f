/*
 * Drives coroutine routines by stepping an App by hand and reads their progress from counters and
 * frame numbers they write through references. Starting a routine on an active node runs it to its
 * first wait, and later steps resume it when that wait is over. The references point at the test's
 * locals, so no step may run once those are gone.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app.h"
#include "engine/time.h"

namespace {

using engine::App;
using engine::Node;
using engine::Routine;

Routine record_after(float seconds, std::vector<long>& frames) {
    co_await engine::wait_seconds(seconds);
    frames.push_back(engine::Time::frame_count());
}

Routine count_frames(int& ticks) {
    // Never finishes by itself, so it ends only when its node stops or drops it.
    for (;;) {
        ++ticks;
        co_await engine::next_frame();
    }
}

Routine parent_of(std::vector<long>& frames) {
    co_await record_after(0.2f, frames);
    // The minus sign tells the parent's entry from the child's.
    frames.push_back(-engine::Time::frame_count());
}

TEST(Routine, WaitSecondsResumesInTheFrameWhoseTimeReachesTheEnd) {
    App app;
    auto& n = app.scene_root().add_child<Node>("n");
    std::vector<long> frames;
    n.start_routine(record_after(0.5f, frames));
    for (int i = 0; i < 4; ++i)
        app.step(0.1f);
    EXPECT_TRUE(frames.empty());
    app.step(0.1f);  // t = 0.5 (accumulated in floats: close, not exact)
    EXPECT_EQ(frames, std::vector<long>{5});
}

TEST(Routine, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    App app;
    auto& n = app.scene_root().add_child<Node>("n");
    int ticks = 0;
    n.start_routine(count_frames(ticks));
    EXPECT_EQ(ticks, 1);
    app.step(0.016f);
    app.step(0.016f);
    EXPECT_EQ(ticks, 3);
}

TEST(Routine, AwaitingAChildResumesWhenTheChildEnds) {
    App app;
    auto& n = app.scene_root().add_child<Node>("n");
    std::vector<long> frames;
    n.start_routine(parent_of(frames));
    for (int i = 0; i < 2; ++i)
        app.step(0.1f);
    // The child's wait ends in frame 2 and the parent goes on in that same frame; a resume one
    // step late would record -3.
    EXPECT_EQ(frames, (std::vector<long>{2, -2}));
    EXPECT_EQ(n.routine_count(), 0u);
}

TEST(Routine, IsStoppedByDeactivationAndDroppedWithItsNode) {
    App app;
    auto& n = app.scene_root().add_child<Node>("n");
    int ticks = 0;
    n.start_routine(count_frames(ticks));
    n.set_active(false);
    app.step(0.1f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(n.routine_count(), 0u);
    n.set_active(true);
    // Reactivating does not revive the stopped routine; this new one brings ticks to 2 at once,
    // and destroying the node keeps the next step from adding more.
    n.start_routine(count_frames(ticks));
    n.destroy();
    app.step(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(app.scene_root().child_count(), 0u);
}

TEST(Routine, InactiveNodeRefusesToStartOne) {
    App app;
    auto& n = app.scene_root().add_child<Node>("n");
    n.set_active(false);
    int ticks = 0;
    n.start_routine(count_frames(ticks));
    // Still 0 because calling count_frames only creates the coroutine: its body waits for
    // start_routine to run it.
    EXPECT_EQ(ticks, 0);
}

}  // namespace
