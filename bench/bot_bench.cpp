// The bot's whole run, headless: from the tap that enters a realm to the fade home, how
// many times faster than real time the game plays it (counter x_real_time). The timed part
// is the runs alone (manual time), the home between them is not counted.
// - BotWholeRun: each iteration is a new life's first run with its own seed;
// - BotEightyRuns: one bot playing 80 runs on (across lives as the years run out), and how
//   fast its first and last ten runs went (first_10, last_10): what grows as a save grows
//   shows as a last figure below the first.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "bot/bot.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/random.h"
#include "player/save_system.h"

namespace {

// Saves, settings and achievements go to a folder of the benchmark's own; false when
// there is none or the content does not load.
bool prepare(benchmark::State& state) {
    char pattern[] = "/tmp/xuanming-bot-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return false;
    }
    setenv("XUANMING_DATA_DIR", pattern, 1);
    存档系统::设置存档路径(std::string(pattern) + "/playerSave.json");
    if (!物品数据管理器::实例().初始化().empty()) {
        state.SkipWithError("content problems");
        return false;
    }
    return true;
}

// Plays `runs` runs of a new life; false (the bench stopped) when the bot did not finish.
bool play(benchmark::State& state, int runs, std::uint64_t seed, std::vector<Bot::RunTime>& times) {
    存档系统::删除存档();
    engine::random::seed(seed);
    engine::App app(std::make_unique<engine::HeadlessBackend>());
    register_scenes(app);
    app.scenes().load_now(0);
    Bot bot(app, {.runs = runs, .seed = seed});
    if (bot.play() != 0) {
        state.SkipWithError(bot.output().c_str());
        return false;
    }
    state.SetIterationTime(bot.run_real_seconds());
    times.insert(times.end(), bot.run_times().begin(), bot.run_times().end());
    return true;
}

double times_real_time(std::span<const Bot::RunTime> times) {
    double game = 0, real = 0;
    for (const Bot::RunTime& t : times) {
        game += t.game;
        real += t.real;
    }
    return real > 0 ? game / real : 0;
}

void BM_BotWholeRunAgainstRealTime(benchmark::State& state) {
    if (!prepare(state)) return;
    std::vector<Bot::RunTime> times;
    std::uint64_t seed = 1;
    for (auto _ : state)
        if (!play(state, 1, seed++, times)) return;
    state.counters["x_real_time"] = times_real_time(times);
}
BENCHMARK(BM_BotWholeRunAgainstRealTime)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BotEightyRunsAgainstRealTime(benchmark::State& state) {
    if (!prepare(state)) return;
    std::vector<Bot::RunTime> times;
    for (auto _ : state)
        if (!play(state, 80, 1, times)) return;
    const std::span<const Bot::RunTime> all = times;
    state.counters["x_real_time"] = times_real_time(all);
    if (all.size() < 20) return;
    state.counters["first_10"] = times_real_time(all.first(10));
    state.counters["last_10"] = times_real_time(all.last(10));
}
BENCHMARK(BM_BotEightyRunsAgainstRealTime)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
