/*
 * Runs the registered benchmarks with the engine log quiet.
 */
#include <benchmark/benchmark.h>

#include "engine/log.h"

int main(int argc, char** argv) {
    engine::log::set_quiet(true);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so any leftover ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
