// An idle game: the share of one core the process spends while the game shows a still
// screen for a few seconds of the wall clock, paced as a window is (offscreen, on SDL's
// software renderer). At home nothing moves; in a run the countdown ticks. The figure to
// read is cpu_share (processor seconds over wall seconds, all threads).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <string>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/sdl/sdl_backend.h"
#include "player/save_system.h"
#include "run/realm_choice.h"
#include "shell/scene_ids.h"

namespace {

constexpr double kSettleSeconds = 1.5;  // the fade in, pictures and glyphs
constexpr double kIdleSeconds = 3;

double process_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Spent {
    double cpu = 0, wall = 0;
};

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lets the scene settle, then measures a still stretch of it and ends the App's run.
engine::Routine measure(engine::App& app, Spent& spent) {
    co_await engine::wait_seconds(static_cast<float>(kSettleSeconds));
    const double cpu = process_seconds(), wall = wall_seconds();
    co_await engine::wait_seconds(static_cast<float>(kIdleSeconds));
    spent = {process_seconds() - cpu, wall_seconds() - wall};
    app.quit();
}

void idle_in_scene(benchmark::State& state, int scene) {
    // The save, settings and log go to a folder of the benchmark's own.
    char folder[] = "/tmp/xuanming-idle-bench-XXXXXX";
    if (!mkdtemp(folder)) return state.SkipWithError("no temporary folder");
    setenv("XUANMING_DATA_DIR", folder, 1);
    存档系统::设置存档路径(std::string(folder) + "/playerSave.json");
    if (!物品数据管理器::实例().初始化().empty()) return state.SkipWithError("content problems");
    auto backend = engine::make_window_backend({.offscreen = true, .real_clock = true});
    if (!backend) return state.SkipWithError("the offscreen window did not open");
    engine::App app(std::move(backend));
    register_scenes(app);
    if (scene == 场景编号::幻境) 幻境选择::当前() = {};
    app.scenes().load_now(scene);
    Spent spent;
    for (auto _ : state) {  // once: an App runs until it quits only once
        app.kept_root().add_child<engine::Node>("bench timer").start_routine(measure(app, spent));
        app.run();
        state.SetIterationTime(spent.wall);
    }
    state.counters["cpu_share"] = spent.wall > 0 ? spent.cpu / spent.wall : 0;
    幻境选择::当前() = {};
}

void BM_IdleHomeSoftwareRenderer(benchmark::State& state) {
    idle_in_scene(state, 场景编号::洞府);
}
BENCHMARK(BM_IdleHomeSoftwareRenderer)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleRunClockTickingSoftwareRenderer(benchmark::State& state) {
    idle_in_scene(state, 场景编号::幻境);
}
BENCHMARK(BM_IdleRunClockTickingSoftwareRenderer)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
