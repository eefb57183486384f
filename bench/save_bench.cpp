// Saving a player with many items, against its floor: writing the very same bytes to a
// temporary file in the same folder, flushing it to disk and renaming it into place,
// which no save can beat. Both are timed in turn within each iteration, so the ratio
// (counter x_floor = save time / floor time) reads off one run with the same disk load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/item_registry.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "player/player_state.h"
#include "player/save_record.h"
#include "player/save_system.h"

namespace {

using Clock = std::chrono::steady_clock;

// A player whose nine saved lists hold `count` items of the shipped content in turn.
std::unique_ptr<玩家数据> player_with_items(int count) {
    auto player = std::make_unique<玩家数据>();
    player->登记为实例();
    const auto& items = 物品数据管理器::实例().定义().物品.全部();
    物品列表* lists[] = {&player->一号仓库, &player->二号仓库, &player->三号仓库,
                         &player->四号仓库, &player->五号仓库, &player->六号仓库,
                         &player->玩家背包, &player->玩家命匣, &player->玩家法宝袋};
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<物品实例>(items[std::size_t(i) % items.size()]);
        item->起始列 = i % 6;
        item->起始行 = i / 6 % 20;
        lists[std::size_t(i) % std::size(lists)]->push_back(std::move(item));
    }
    return player;
}

// The floor: the same bytes, one fsync, one rename.
void write_floor(const std::string& folder, const std::string& text) {
    const std::string temp = folder + "/floor.json.tmp", target = folder + "/floor.json";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)
        std::abort();
}

void BM_SaveGameAgainstItsFloor(benchmark::State& state) {
    物品数据管理器::实例().初始化();
    const std::string folder = engine::paths::join(engine::paths::persistent_data(),
                                                   "bench-save-" + std::to_string(getpid()));
    engine::files::make_dirs(folder);
    const std::string before = 存档系统::存档路径();
    存档系统::设置存档路径(engine::paths::join(folder, "playerSave.json"));
    auto player = player_with_items(int(state.range(0)));
    存档系统::保存游戏();
    const std::string text = player->转换为存档数据().转换为文本();

    Clock::duration saving{}, floor{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!存档系统::保存游戏()) state.SkipWithError("the save failed");
        const auto saved = Clock::now();
        write_floor(folder, text);
        floor += Clock::now() - saved;
        saving += saved - start;
    }
    const double iterations = double(state.iterations());
    state.counters["save_ms"] =
        std::chrono::duration<double, std::milli>(saving).count() / iterations;
    state.counters["floor_ms"] =
        std::chrono::duration<double, std::milli>(floor).count() / iterations;
    state.counters["x_floor"] = double(saving.count()) / double(floor.count());
    state.counters["file_kb"] = double(text.size()) / 1024;

    player.reset();
    存档系统::设置存档路径(before);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveGameAgainstItsFloor)
    ->Arg(480)
    ->Arg(1920)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
