// The cost of one headless frame of a tree of plain nodes: the floor under every scene.
#include <benchmark/benchmark.h>

#include "engine/app.h"

namespace {

void BM_HeadlessFrameOfThousandNodes(benchmark::State& state) {
    engine::App app;
    for (int i = 0; i < 100; ++i) {
        auto& group = app.scene_root().add_child<engine::Node>("group");
        for (int k = 0; k < 10; ++k)
            group.add_child<engine::Node>("leaf");
    }
    for (auto _ : state)
        app.step(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessFrameOfThousandNodes);

}  // namespace
