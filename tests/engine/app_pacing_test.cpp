// How a real-time App paces its frames: at the frame rate while something moves, and
// waiting for input or the next timer while the screen holds still.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/routine.h"

namespace {

// A real-time backend on a clock of its own: sleeping moves the clock on, and each sleep
// is written down (seconds from the moment asked).
class PacedBackend : public engine::HeadlessBackend {
  public:
    bool real_time() const override { return true; }
    double wall_seconds() const override { return now; }
    void sleep_until(double deadline) override { sleep(sleeps, deadline); }
    void wait_for_input(double deadline) override { sleep(waits, deadline); }
    bool frame_changed() const override { return changed; }
    int refresh_rate() const override { return refresh; }

    double now = 100;
    bool changed = true;
    int refresh = 0;
    std::vector<double> sleeps, waits;

  private:
    void sleep(std::vector<double>& into, double deadline) {
        into.push_back(deadline - now);
        now = std::max(now, deadline);
    }
};

struct Paced {
    PacedBackend* backend;
    engine::App app;
    Paced() : Paced(std::make_unique<PacedBackend>()) {}
    explicit Paced(std::unique_ptr<PacedBackend> b) : backend(b.get()), app(std::move(b)) {}
};

TEST(AppPacing, WhileSomethingMovesFramesComeAtTheTargetRateButNoFasterThanTheDisplay) {
    struct Case {
        int target, display;
        double slot;
    };
    for (const Case c : {Case{120, 0, 1.0 / 120}, Case{120, 60, 1.0 / 60},
                         Case{120, 144, 1.0 / 120}, Case{30, 60, 1.0 / 30}}) {
        Paced p;
        p.backend->refresh = c.display;
        p.app.set_target_frame_rate(c.target);
        p.app.run(4);
        ASSERT_EQ(p.backend->sleeps.size(), 4u) << c.target << " at " << c.display;
        for (double s : p.backend->sleeps)
            EXPECT_NEAR(s, c.slot, 1e-9) << c.target << " at " << c.display;
        EXPECT_TRUE(p.backend->waits.empty());
    }
}

engine::Routine after(double seconds, bool& done) {
    co_await engine::wait_seconds(static_cast<float>(seconds));
    done = true;
}

// A still screen waits for input, at most a twentieth of a second so what the game counts
// by itself still sees the time pass, and wakes for a routine whose time comes first.
TEST(AppPacing, AStillScreenWaitsForInputOrTheNextTimer) {
    Paced p;
    p.backend->changed = false;
    bool done = false;
    p.app.scene_root().add_child<engine::Node>("timer").start_routine(after(0.02, done));
    p.app.run(3);
    EXPECT_TRUE(done);
    EXPECT_TRUE(p.backend->sleeps.empty());
    ASSERT_EQ(p.backend->waits.size(), 3u);
    EXPECT_NEAR(p.backend->waits[0], 0.02, 1e-6) << "the routine's time";
    EXPECT_NEAR(p.backend->waits[1], 0.05, 1e-9);
    EXPECT_NEAR(p.backend->waits[2], 0.05, 1e-9);
}

TEST(AppPacing, InputWaitingToBeAppliedKeepsTheFramesComing) {
    Paced p;
    p.backend->changed = false;
    p.app.input().tap({10, 10});  // a press and a release: two frames to apply
    p.app.run(1);
    EXPECT_EQ(p.backend->sleeps.size(), 1u);
    EXPECT_TRUE(p.backend->waits.empty());
}

}  // namespace
