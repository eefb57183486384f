#include "data/map_template.h"

#include <algorithm>
#include <iterator>

const 地图区域定义* 地图模板::查找区域(const std::string& 名称) const {
    auto 位置 = std::ranges::find(区域, 名称, &地图区域定义::名称);
    return 位置 == 区域.end() ? nullptr : &*位置;
}

const 地图节点定义* 地图模板::查找节点(const std::string& 名称,
                                       const 地图区域定义** 所在区域) const {
    for (const auto& 区 : 区域) {
        auto 位置 = std::ranges::find(区.节点, 名称, &地图节点定义::名称);
        if (位置 == 区.节点.end()) continue;
        // Written only on a hit; after a miss the caller's pointer keeps its old value.
        if (所在区域) *所在区域 = &区;
        return &*位置;
    }
    return nullptr;
}

bool 是撤离事件(const std::string& 名称) {
    return std::ranges::find(撤离事件名称, 名称) != std::end(撤离事件名称);
}

bool 初入布置(const 地图模板& 模板, int 难度, int 这世进幻境次数) {
    return 难度 == 0 && 这世进幻境次数 < 模板.初入局数;
}

bool 幻境数据::提供难度(int 难度) const {
    switch (难度) {
        case 0:
            return 难度一;
        case 1:
            return 难度二;
        case 2:
            return 难度三;
        default:
            return false;
    }
}

int 幻境数据::推荐战力(int 难度) const {
    switch (难度) {
        case 0:
            return 难度一推荐战力;
        case 1:
            return 难度二推荐战力;
        case 2:
            return 难度三推荐战力;
        default:
            return 0;
    }
}

const std::string& 幻境数据::敌人境界(int 难度) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string 无;
    switch (难度) {
        case 0:
            return 地图试炼难度敌人境界;
        case 1:
            return 地图挑战难度敌人境界;
        case 2:
            return 地图天骄难度敌人境界;
        default:
            return 无;
    }
}
