#include "run/map_area.h"

#include <algorithm>

#include "data/enemy_template.h"
#include "engine/log.h"
#include "engine/random.h"
#include "run/map_node.h"
#include "run/map_script.h"

namespace {

// The last place of a node in the list (a node listed twice counts where it is last), -1
// when it is not there.
int 位置(const std::vector<节点类*>& 节点组, const 节点类* 节点) {
    for (int i = static_cast<int>(节点组.size()) - 1; i >= 0; --i)
        if (节点组[static_cast<std::size_t>(i)] == 节点) return i;
    return -1;
}

}  // namespace

void 场景逻辑::awake() {
    const auto* 地图 = find_in_parents<地图场景脚本>();
    起点 = 地图 ? 地图->初始节点 : nullptr;
    随机分布敌人(地图 ? 地图->地图难度 : 0);
    节点线路绘制();
}

void 场景逻辑::随机分布敌人(int 地图难度) {
    if (敌人数量.size() != 所有敌人.size()) {
        engine::log::error("敌人种类与数量数组不匹配！");
        return;
    }
    // Enemies stand only where the piece can meet them (shown nodes without a passage),
    // and never where the run starts.
    std::vector<节点类*> 可放置;
    for (auto* 节点 : 所有节点)
        if (节点->active_self() && !节点->节点前往场景 && 节点 != 起点) 可放置.push_back(节点);
    for (std::size_t i = 0; i < 所有敌人.size(); ++i) {
        if (敌人数量[i] <= 0 || !所有敌人[i]) continue;
        if (可放置.empty()) {
            engine::log::warning("区域 " + (parent() ? parent()->name() : name()) +
                                 " 没有可放置敌人的节点，敌人未放置");
            break;
        }
        for (int n = 0; n < 敌人数量[i]; ++n) {
            auto* 节点 = 可放置[static_cast<std::size_t>(
                engine::random::range(0, static_cast<int>(可放置.size())))];
            节点->节点敌人.push_back({&所有敌人[i]->敌人组});
        }
    }
    for (auto* 节点 : 所有节点)
        节点->初始化敌人(地图难度);
}

void 场景逻辑::节点线路绘制() {
    for (auto* 线 : 线条列表)
        线->destroy();
    线条列表.clear();
    for (auto* p : 所有节点) {
        const int ip = 位置(所有节点, p);
        for (auto* q : p->可前往节点组)
            if (ip < 位置(所有节点, q)) 线路绘制(p->world_position(), q->world_position());
    }
}

engine::LineNode& 场景逻辑::线路绘制(engine::Vec2 startPoint, engine::Vec2 endPoint) {
    // Lines belong to the area, so they show and hide with it.
    auto* 所属 = parent() ? parent() : this;
    auto& 线 = 所属->add_child<engine::LineNode>("线路");
    线.set_points(startPoint, endPoint);
    线.set_widths(0.1f, 0.1f);
    线.set_color(线条颜色);
    线.set_sort_order(1);
    线条列表.push_back(&线);
    return 线;
}
