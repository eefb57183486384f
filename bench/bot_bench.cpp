// The bot's whole run, headless: from the tap that enters a realm to the fade home, how
// many times faster than real time the game plays it (counter x_real_time; the goal is at
// least 200). Each iteration is a new life's first run with its own seed; the timed part
// is the run alone (manual time), the home before it is not counted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "app/scenes.h"
#include "bot/bot.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/random.h"
#include "player/save_system.h"

namespace {

void BM_BotWholeRunAgainstRealTime(benchmark::State& state) {
    // Saves, settings and achievements go to a folder of the benchmark's own.
    char pattern[] = "/tmp/xuanming-bot-bench-XXXXXX";
    if (!mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
    setenv("XUANMING_DATA_DIR", pattern, 1);
    存档系统::设置存档路径(std::string(pattern) + "/playerSave.json");
    if (!物品数据管理器::实例().初始化().empty()) return state.SkipWithError("content problems");
    double game = 0, real = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        存档系统::删除存档();
        engine::random::seed(seed);
        engine::App app(std::make_unique<engine::HeadlessBackend>());
        register_scenes(app);
        app.scenes().load_now(0);
        Bot bot(app, {.runs = 1, .seed = seed++});
        if (bot.play() != 0) return state.SkipWithError(bot.output().c_str());
        state.SetIterationTime(bot.run_real_seconds());
        game += bot.run_game_seconds();
        real += bot.run_real_seconds();
    }
    state.counters["x_real_time"] = real > 0 ? game / real : 0;
}
BENCHMARK(BM_BotWholeRunAgainstRealTime)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
