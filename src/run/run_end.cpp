#include "run/run_end.h"

#include "data/static_tools.h"
#include "engine/log.h"
#include "player/player_state.h"
#include "player/run_booking.h"
#include "player/run_history.h"
#include "player/save_system.h"
#include "run/run_controller.h"
#include "shell/scene_ids.h"
#include "shell/scene_switcher.h"

namespace {

// Books the run, goes home, refills the player and saves: the steps both ways share.
void 回到洞府(地图管理器& 管理, 玩家数据& 玩家, int 带出价值, const std::string& 结局,
              bool 撤离成功, int 去往场景 = 场景编号::洞府) {
    管理.返回洞府(带出价值, 结局, 撤离成功);
    if (auto* 切换 = 场景切换管理器::Instance())
        切换->切换场景(去往场景);
    else
        engine::log::error("没有场景切换管理器，无法离开幻境");
    玩家.初始化状态();
    存档系统::保存游戏();
}

}  // namespace

bool 成功撤离(地图管理器& 管理, const std::string& 撤离方式) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || 管理.已结算) return false;
    玩家->累积成功撤离 += 1;
    回到洞府(管理, *玩家, 玩家->本轮收获(), 撤离方式, true);
    return true;
}

bool 撤离失败回家(地图管理器& 管理, int 去往场景) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || 管理.已结算) return false;
    失去随身物品(*玩家);
    const std::string 结局 = 管理.落败原因.empty() ? 离开游戏结局 : 管理.落败原因;
    回到洞府(管理, *玩家, 静态工具::容器内物品总价值(玩家->玩家命匣), 结局, false, 去往场景);
    return true;
}

int 命匣价值() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    return 玩家 ? 静态工具::容器内物品总价值(玩家->玩家命匣) : 0;
}

int 无法带出价值() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return 0;
    return 静态工具::容器内物品总价值(玩家->玩家背包) +
           静态工具::容器内物品总价值(玩家->玩家法宝袋);
}
