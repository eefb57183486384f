// The crash test's subject: `write FOLDER` saves the game in a loop, each save with one
// more spirit stone, and prints the count of every save that returned; `check FOLDER`
// loads the save as the game would on the next start and prints the count it holds.
// scripts/crash-test kills the writer at random moments and checks after each kill.
#include <cstdio>
#include <memory>
#include <string>

#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "player/player_state.h"
#include "player/player_state_node.h"
#include "player/save_system.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "write" && std::string(argv[1]) != "check")) {
        std::fprintf(stderr, "usage: xuanming_crash_probe write|check FOLDER\n");
        return 2;
    }
    const std::string mode = argv[1];
    engine::log::set_quiet(true);
    if (!物品数据管理器::实例().初始化().empty()) return 3;
    存档系统::设置存档路径(engine::paths::join(argv[2], "playerSave.json"));
    if (auto problem = 存档系统::启动检查()) {
        std::printf("unreadable: %s\n", problem->c_str());
        return 1;
    }
    engine::App app(std::make_unique<engine::HeadlessBackend>());
    app.scene_root().add_child<玩家数据节点>();
    玩家数据& player = *玩家数据::Instance();
    if (!存档系统::加载存档()) {
        std::puts("unreadable");
        return 1;
    }
    if (mode == "check") {
        std::printf("%d\n", player.灵石);
        return 0;
    }
    for (;;) {
        ++player.灵石;
        if (!存档系统::保存游戏()) return 1;
        std::printf("%d\n", player.灵石);
        std::fflush(stdout);
    }
}
