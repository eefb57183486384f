// The realm map: one frame of the realm scene on the largest shipped map (background, its
// nodes and routes, the piece on the move, the option bar and the countdown) at 540 × 960
// on SDL's software renderer, and populating one run of that map (events, enemies with
// their loadouts, route lines). The figures to read are the median CPU times.
#include <benchmark/benchmark.h>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "engine/app.h"
#include "engine/random.h"
#include "engine/sdl/sdl_backend.h"
#include "painted_share.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/map_script.h"
#include "run/realm_choice.h"
#include "run/run_controller.h"

namespace {

std::size_t 节点数(const 地图模板& 模板) {
    std::size_t n = 0;
    for (const auto& 区 : 模板.区域)
        n += 区.节点.size();
    return n;
}

// The realm whose map has the most nodes.
const 幻境数据* 最大的幻境() {
    if (!物品数据管理器::实例().初始化().empty()) return nullptr;
    const 幻境数据* 最大 = nullptr;
    for (const auto* 幻境 : 物品数据管理器::实例().定义().幻境.全部())
        if (幻境->地图预制体 && (!最大 || 节点数(*幻境->地图预制体) > 节点数(*最大->地图预制体)))
            最大 = 幻境;
    return 最大;
}

int 首个难度(const 幻境数据& 幻境) {
    for (int d = 0; d < 3; ++d)
        if (幻境.提供难度(d)) return d;
    return 0;
}

void BM_RealmSceneFrameSoftwareRenderer(benchmark::State& state) {
    const 幻境数据* 幻境 = 最大的幻境();
    auto backend = engine::make_window_backend({.offscreen = true});
    if (!幻境 || !backend) {
        state.SkipWithError("no map or no offscreen window");
        return;
    }
    engine::random::seed(3);
    幻境选择::当前() = {幻境, 首个难度(*幻境)};
    engine::App app(std::move(backend));
    register_scenes(app);
    app.scenes().load_now(2);
    for (int i = 0; i < 10; ++i)
        app.step(1 / 60.0f);  // pictures, glyphs, the camera's fit
    auto* 管理器 = 地图管理器::Instance();
    // The frame measured is the map's own: no ambush opens the enemy panel over it.
    管理器->不同难度袭击概率.assign(3, -1);
    std::size_t 下一个 = 0;
    double painted = 0;
    for (auto _ : state) {
        // Keep the piece on the move between neighbours.
        if (管理器->等待点击()) {
            const auto& 邻 = 管理器->当前节点->可前往节点组;
            管理器->处理节点点击(*邻[下一个++ % 邻.size()]);
        }
        if (管理器->剩余时间 < 10) 管理器->剩余时间 = 300;
        app.step(1 / 60.0f);
        painted += painted_share(app);
    }
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
    幻境选择::当前() = {};
}
BENCHMARK(BM_RealmSceneFrameSoftwareRenderer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PopulateLargestMap(benchmark::State& state) {
    const 幻境数据* 幻境 = 最大的幻境();
    if (!幻境) {
        state.SkipWithError("no map");
        return;
    }
    engine::random::seed(5);
    engine::App app;
    地图场景脚本* 地图 = nullptr;
    const int 难度 = 2;
    app.scenes().add("地图", [&](engine::Node& root) {
        地图 = static_cast<地图场景脚本*>(&root.adopt(创建地图(*幻境->地图预制体, 难度)));
        for (auto* 区 : 地图->所有区域)
            区->set_active(true);  // every area populates
    });
    app.scenes().load_now(0);  // pictures load once, as in the game
    for (auto _ : state) {
        app.scenes().load_now(0);
        benchmark::DoNotOptimize(地图->所有节点.size());
    }
}
BENCHMARK(BM_PopulateLargestMap)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
