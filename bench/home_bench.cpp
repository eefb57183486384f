// One ordinary frame of the home scene at 540 × 960 on SDL's software renderer (offscreen):
// the player at home, nothing pressed. The figure to read is the median CPU time.
#include <benchmark/benchmark.h>

#include "app/scenes.h"
#include "engine/app.h"
#include "engine/sdl/sdl_backend.h"
#include "painted_share.h"

namespace {

void BM_HomeSceneFrameSoftwareRenderer(benchmark::State& state) {
    auto backend = engine::make_window_backend({.offscreen = true});
    if (!backend) {
        state.SkipWithError("the offscreen window did not open");
        return;
    }
    engine::App app(std::move(backend));
    register_scenes(app);
    app.scenes().load_now(1);
    for (int i = 0; i < 60; ++i)
        app.step(1 / 60.0f);  // the fade in, pictures and glyphs
    double painted = 0;
    for (auto _ : state) {
        app.step(1 / 60.0f);
        painted += painted_share(app);
    }
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HomeSceneFrameSoftwareRenderer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
