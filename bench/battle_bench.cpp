// Battles: a headless late-game battle (six spells and three treasures a side, passives
// and buffs active) against the clock, and the battle screen's busiest frame on SDL's
// software renderer (offscreen). The figures to read: the battle's speed-up over real
// time (counter 倍速) and the frame's median CPU time.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/battle_demo.h"
#include "app/scenes.h"
#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/random.h"
#include "engine/sdl/sdl_backend.h"
#include "painted_share.h"
#include "player/player_state.h"
#include "run/map_enemy.h"
#include "shell/ui_manager.h"

namespace {

bool 定义就绪() {
    static const bool 就绪 = 物品数据管理器::实例().初始化().empty();
    return 就绪;
}

// One whole battle a repetition, frames of 1/60 s, until it ends (or ten minutes).
void BM_HeadlessLateGameBattle(benchmark::State& state) {
    if (!定义就绪()) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    玩家数据 玩家;
    if (!玩家.登记为实例()) {
        state.SkipWithError("another player state is live");
        return;
    }
    战斗管理器 管理器;
    管理器.make_live_root();
    double 战斗秒数 = 0;
    std::uint64_t 种子 = 1;
    for (auto _ : state) {
        engine::random::seed(种子++);
        地图敌人 敌人;
        if (!载入演示双方(玩家, 敌人)) {
            state.SkipWithError("no demo battle");
            return;
        }
        管理器.战斗初始化(敌人);
        while (!管理器.结束战斗 && 管理器.战斗开始时间 < 600) {
            if (管理器.玩家能否施法) 演示自动出手(管理器);
            管理器.run_update(1.0f / 60.0f);
        }
        战斗秒数 += 管理器.战斗开始时间;
        管理器.放下战斗();
        管理器.run_pending_destroys();  // as the frame does: the battle's nodes go with it
    }
    state.counters["倍速"] = benchmark::Counter(战斗秒数, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessLateGameBattle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The battle screen with both sides casting, six status texts afloat and twenty log lines
// and more, frame after frame of the running battle.
void BM_BusiestBattleScreenFrameSoftwareRenderer(benchmark::State& state) {
    if (!定义就绪()) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    auto backend = engine::make_window_backend({.offscreen = true});
    if (!backend) {
        state.SkipWithError("the offscreen window did not open");
        return;
    }
    engine::App app(std::move(backend));
    register_scenes(app);
    if (!build_battle_scene(app.scene_root())) {
        state.SkipWithError("the battle scene did not build");
        return;
    }
    战斗管理器* 管理器 = nullptr;
    for (int i = 0; i < 600 && !(管理器 && 管理器->日志文本.size() >= 20); ++i) {
        app.step(1 / 60.0f);
        管理器 = 战斗管理器::实例();
    }
    if (!管理器 || 管理器->日志文本.size() < 20) {
        state.SkipWithError("the battle did not get going");
        return;
    }
    // Long enough to measure: neither side falls, the battle goes on.
    管理器->玩家属性->气血上限 = 管理器->玩家属性->当前气血 = 1 << 30;
    管理器->敌人属性->气血上限 = 管理器->敌人属性->当前气血 = 1 << 30;
    long 帧 = 0;
    double painted = 0;
    for (auto _ : state) {
        // Six status texts live about 1.5 s: six new ones every 90 frames keep six afloat.
        if (帧++ % 90 == 0) {
            for (int k = 0; k < 3; ++k) {
                管理器->生成状态文本("气血-1234", 3, 管理器->玩家属性->状态文本父物体);
                管理器->生成状态文本("护体-567", 4, 管理器->敌人属性->状态文本父物体);
            }
        }
        app.step(1 / 60.0f);
        painted += painted_share(app);
    }
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BusiestBattleScreenFrameSoftwareRenderer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
