// One frame of the container panel during a search on the realm scene, at 540 × 960 on
// SDL's software renderer: the widest container (宗门宝库, seven columns) revealing its
// items one by one with the search hand, over a full backpack, the casket and the
// treasure bag with the vital bar. The figure to read is the median CPU time; counter
// reveals is the items revealed per frame.
#include <benchmark/benchmark.h>

#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/random.h"
#include "engine/sdl/sdl_backend.h"
#include "inventory/grid_container.h"
#include "inventory/storage_buttons.h"
#include "inventory/storage_panel.h"
#include "painted_share.h"
#include "player/player_state.h"
#include "run/container_state.h"
#include "run/realm_choice.h"
#include "run/run_controller.h"

namespace {

// Fills a grid with first-fit items of the shipped content until nothing more fits.
void 装满(容器类& 网格, const std::vector<const 物品数据*>& 物品, bool 揭示 = true) {
    for (std::size_t i = 0, 失败 = 0; 失败 < 物品.size() && i < 200; ++i) {
        auto 新 = std::make_unique<物品实例>(物品[i % 物品.size()]);
        新->是否揭示 = 揭示;
        if (网格.放入物品(std::move(新))) ++失败;
    }
    网格.刷新容器();
}

// Hides every item of a searched grid again, as a new search would show them.
void 全部藏起(容器类& 网格) {
    for (auto& 物品 : 网格.容器内物品())
        物品->是否揭示 = false;
    网格.刷新容器();
}

void BM_ContainerPanelSearchFrameSoftwareRenderer(benchmark::State& state) {
    auto backend = engine::make_window_backend({.offscreen = true});
    const auto& 库 = 物品数据管理器::实例();
    if (!backend || !物品数据管理器::实例().初始化().empty()) {
        state.SkipWithError("no offscreen window or no content");
        return;
    }
    const 容器数据* 宝库 = 库.定义().查找<容器数据>("宗门宝库");
    engine::random::seed(9);
    engine::App app(std::move(backend));
    register_scenes(app);
    app.scenes().load_now(2);
    for (int i = 0; i < 10; ++i)
        app.step(1 / 60.0f);
    auto* 管理器 = 地图管理器::Instance();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!宝库 || !管理器 || !玩家) {
        state.SkipWithError("no realm scene");
        return;
    }
    // A search ten times the usual speed finishes a reveal every few frames (the new
    // icon, the next indicator); once everything shows, it is all hidden again.
    玩家->搜刮速度 = 10;
    容器状况 容器(*宝库);
    容器面板逻辑* 面板 = 打开容器面板();
    if (!面板) {
        state.SkipWithError("no container panel");
        return;
    }
    面板->显示(&容器.容器物品, 容器.容器宽, 容器.容器高, 容器.容器名称);
    app.step(1 / 60.0f);
    装满(*面板->当前容器, 库.定义().物品.全部(), false);  // all hidden, as searched
    装满(*面板->玩家背包, 库.定义().物品.全部());
    装满(*面板->玩家命匣, 库.定义().物品.全部());
    面板->打开背包();  // the vital bar
    面板->显示(&容器.容器物品, 容器.容器宽, 容器.容器高, 容器.容器名称);
    for (int i = 0; i < 10; ++i)
        app.step(1 / 60.0f);  // glyphs and pictures
    double painted = 0;
    std::size_t 揭示数 = 0;
    for (auto _ : state) {
        if (管理器->剩余时间 < 10) 管理器->剩余时间 = 300;
        const std::size_t 未揭示 = 面板->当前容器->未揭示物品组.size();
        if (未揭示 == 0) 全部藏起(*面板->当前容器);
        app.step(1 / 60.0f);
        painted += painted_share(app);
        揭示数 += 未揭示 - std::min(未揭示, 面板->当前容器->未揭示物品组.size());
    }
    state.counters["reveals"] =
        benchmark::Counter(double(揭示数), benchmark::Counter::kAvgIterations);
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
    幻境选择::当前() = {};
}
BENCHMARK(BM_ContainerPanelSearchFrameSoftwareRenderer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
