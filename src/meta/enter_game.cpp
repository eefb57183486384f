#include "meta/enter_game.h"

#include "engine/app.h"
#include "engine/log.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "shell/scene_ids.h"
#include "shell/scene_switcher.h"

进入游戏::进入游戏(std::string name) : Button(std::move(name)) {
    on_click.add_listener(进游戏);
}

void 进入游戏::进游戏() {
    auto* 切换 = 场景切换管理器::Instance();
    if (!切换) {
        engine::log::error("没有场景切换管理器，无法进入洞府");
        return;
    }
    // A second tap while the way in runs would load the save twice.
    if (切换->切换中()) return;
    切换->切换场景(场景编号::洞府);
    // A save that cannot be read is left untouched and the game ends (the log says why).
    if (!存档系统::加载存档()) {
        if (auto* app = engine::App::current()) app->quit(1);
        return;
    }
    存档系统::加载成就进度();
    if (auto* 玩家 = 玩家数据::Instance()) 玩家->仓库();
}
