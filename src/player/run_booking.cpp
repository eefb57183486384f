#include "player/run_booking.h"

#include <algorithm>

#include "data/static_tools.h"
#include "engine/log.h"
#include "player/player_state.h"
#include "player/run_history.h"

void 记入幻境(玩家数据& 玩家, const 幻境战果& 战果) {
    玩家.幻境未结算 = false;
    玩家.累积搜刮数 += 战果.搜刮数;
    玩家.累积带出价值 += 战果.带出价值;
    玩家.累积击杀数 += 战果.击杀数;
    玩家.累积进幻境次数 += 1;
    玩家.历史单次带出最高价值 = std::max(玩家.历史单次带出最高价值, 战果.带出价值);
    玩家.这世进幻境次数 += 1;
    玩家.这世带出价值 += 战果.带出价值;
    玩家.刷新次数 += 1;
    玩家.这世击杀数 += 战果.击杀数;
    玩家.这世搜刮数 += 战果.搜刮数;
    玩家.这世单次带出最高价值 = std::max(玩家.这世单次带出最高价值, 战果.带出价值);
}

void 失去随身物品(玩家数据& 玩家) {
    玩家.待售出物品.clear();  // some of them are about to go
    玩家.玩家背包.clear();
    玩家.玩家法宝袋.clear();
}

bool 结算中断的幻境(玩家数据& 玩家) {
    if (!玩家.幻境未结算) return false;
    失去随身物品(玩家);
    const int 命匣价值 = 静态工具::容器内物品总价值(玩家.玩家命匣);
    记入幻境(玩家, {0, 0, 命匣价值});
    // Which realm it was is not kept while a run is under way.
    幻境历程条目 条目;
    条目.带出价值 = 命匣价值;
    条目.结局 = 中途断开结局;
    记入历程(玩家.幻境历程, std::move(条目));
    玩家.食物BUFF = nullptr;
    玩家.初始化状态();
    engine::log::warning("上次的幻境未正常结束，按撤离失败结算");
    return true;
}
