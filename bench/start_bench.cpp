// The start of the whole game process beside its floors, each pair run in turn in the same
// benchmark so the ratio is read off one run (medians of the runs):
// - the first home frame (`--offscreen --scene 1 --frames 1`) against a bare SDL program
//   opening the same window with the same renderer and font and showing one line;
// - a headless start (`--headless --frames 1`) against `--help`;
// - the peak memory of the home scene with its music streaming (SDL's disk driver into
//   /dev/null stands in for a sound card) against the bare program's.
// The warm runs share one data folder, warmed by a first run, as a player's second start;
// the cold ones (`Cold…`) each get a new data folder, and with it a new cache, as a new
// player's first start finds them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double cpu_seconds = 0;  // user and system: steadier than the wall on a busy machine
    double peak_mib = 0;
    bool ok = false;
};

std::string new_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xuanming-start-XXXXXX");
    return mkdtemp(pattern.data()) ? pattern : "/tmp";
}

// The game's data folder for the warm runs of this process.
const std::string& data_folder() {
    static const std::string folder = new_folder();
    return folder;
}

// Where a run keeps its data and caches: the shared warm folder, or a new one for each.
enum class Start { warm, cold };

std::string folder_for(Start start) {
    return start == Start::warm ? data_folder() : new_folder();
}

void remove_folder(Start start, const std::string& folder) {
    std::error_code ignored;
    if (start == Start::cold) std::filesystem::remove_all(folder, ignored);
}

const std::string kPeakMemory = XUANMING_PEAK_MEMORY_BINARY;

// The program's environment: `settings` first (getenv takes the first of a name), then the
// inherited one without the names they set.
std::vector<std::string> environment(const std::vector<std::string>& settings) {
    std::vector<std::string> all = settings;
    for (char** e = environ; *e; ++e) {
        const std::string inherited = *e;
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        if (std::ranges::none_of(settings,
                                 [&](const std::string& s) { return s.starts_with(name); }))
            all.push_back(inherited);
    }
    return all;
}

Run run(const std::string& binary, const std::vector<std::string>& args,
        const std::vector<std::string>& env = {}, const std::string& folder = data_folder(),
        const std::string& output = "/dev/null") {
    std::vector<std::string> words = {binary};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> settings = {"XUANMING_DATA_DIR=" + folder};
    settings.insert(settings.end(), env.begin(), env.end());
    std::vector<std::string> all = environment(settings);
    std::vector<char*> envp;
    for (auto& setting : all)
        envp.push_back(setting.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Run result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024;
        auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        result.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&quiet);
    return result;
}

// The peak memory of a run, measured through the small launcher: ru_maxrss of a child
// spawned from here would also count this process's own memory at the exec.
Run run_measured(const std::string& binary, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {},
                 const std::string& folder = data_folder()) {
    std::vector<std::string> words = {binary};
    words.insert(words.end(), args.begin(), args.end());
    const std::string report = data_folder() + "/peak-memory.txt";
    Run result = run(kPeakMemory, words, env, folder, report);
    std::FILE* file = std::fopen(report.c_str(), "r");
    long kib = 0;
    result.peak_mib = file && std::fscanf(file, "%ld", &kib) == 1 ? kib / 1024.0 : 0;
    if (file) std::fclose(file);
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const std::string kGame = XUANMING_GAME_BINARY;
const std::string kFloor = XUANMING_BARE_START_BINARY;

// Times the game's run and its floor's in turn; reports both medians and their ratio.
void compare(benchmark::State& state, Start start, const std::vector<std::string>& game_args,
             const std::string& floor_binary, const std::vector<std::string>& floor_args) {
    if (!run(kGame, game_args).ok) state.SkipWithError("the game did not start");
    std::vector<double> game, floor, game_cpu, floor_cpu;
    for (auto _ : state) {
        const std::string folder = folder_for(start);
        const Run f = run(floor_binary, floor_args, {}, folder);
        floor.push_back(f.seconds);
        floor_cpu.push_back(f.cpu_seconds);
        const Run g = run(kGame, game_args, {}, folder);
        remove_folder(start, folder);
        if (!g.ok) state.SkipWithError("the game failed");
        game.push_back(g.seconds);
        game_cpu.push_back(g.cpu_seconds);
        state.SetIterationTime(g.seconds);
    }
    state.counters["game_ms"] = median(game) * 1000;
    state.counters["floor_ms"] = median(floor) * 1000;
    state.counters["ratio"] = median(game) / std::max(median(floor), 1e-9);
    state.counters["game_cpu_ms"] = median(game_cpu) * 1000;
    state.counters["floor_cpu_ms"] = median(floor_cpu) * 1000;
    state.counters["cpu_ratio"] = median(game_cpu) / std::max(median(floor_cpu), 1e-9);
}

void BM_StartToFirstHomeFrame(benchmark::State& state) {
    compare(state, Start::warm, {"--offscreen", "--scene", "1", "--frames", "1"}, kFloor, {});
}
BENCHMARK(BM_StartToFirstHomeFrame)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartToFirstHomeFrame(benchmark::State& state) {
    compare(state, Start::cold, {"--offscreen", "--scene", "1", "--frames", "1"}, kFloor, {});
}
BENCHMARK(BM_ColdStartToFirstHomeFrame)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HeadlessStartAgainstHelp(benchmark::State& state) {
    compare(state, Start::warm, {"--headless", "--frames", "1"}, kGame, {"--help"});
}
BENCHMARK(BM_HeadlessStartAgainstHelp)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ColdHeadlessStartAgainstHelp(benchmark::State& state) {
    compare(state, Start::cold, {"--headless", "--frames", "1"}, kGame, {"--help"});
}
BENCHMARK(BM_ColdHeadlessStartAgainstHelp)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void peak_memory_of_home(benchmark::State& state, Start start) {
    const std::vector<std::string> args = {"--offscreen", "--scene", "1", "--frames", "120"};
    const std::vector<std::string> sound = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null"};
    if (!run(kGame, args, sound).ok) state.SkipWithError("the game did not start");
    std::vector<double> game, floor;
    for (auto _ : state) {
        const std::string folder = folder_for(start);
        floor.push_back(run_measured(kFloor, {}, {}, folder).peak_mib);
        const Run g = run_measured(kGame, args, sound, folder);
        remove_folder(start, folder);
        if (!g.ok) state.SkipWithError("the game failed");
        game.push_back(g.peak_mib);
        state.SetIterationTime(g.seconds);
    }
    state.counters["game_MiB"] = median(game);
    state.counters["floor_MiB"] = median(floor);
    state.counters["ratio"] = median(game) / std::max(median(floor), 1e-9);
}

void BM_PeakMemoryOfHomeWithMusic(benchmark::State& state) {
    peak_memory_of_home(state, Start::warm);
}
BENCHMARK(BM_PeakMemoryOfHomeWithMusic)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ColdPeakMemoryOfHomeWithMusic(benchmark::State& state) {
    peak_memory_of_home(state, Start::cold);
}
BENCHMARK(BM_ColdPeakMemoryOfHomeWithMusic)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
