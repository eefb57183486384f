#include "run/node_info.h"

#include "data/enemy_template.h"
#include "data/item_definition.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/option_actions.h"
#include "run/run_controller.h"

namespace {

bool 是撤离(const std::string& 事件) {
    return 事件.ends_with("撤离");
}

std::string 事件名(const std::string& 事件) {
    const auto* 管理 = 地图管理器::Instance();
    return 管理 ? 管理->事件显示名(事件) : 事件;
}

// The marker as the map draws it.
std::string 远观(const 节点类& 节点) {
    std::string 文本;
    bool 撤离 = false, 奇遇 = false;
    for (const std::string& 事件 : 节点.节点事件)
        (是撤离(事件) ? 撤离 : 奇遇) = true;
    if (撤离) 文本 += "\n远处可见撤离的阵光";
    if (奇遇) 文本 += "\n似有奇遇";
    if (有敌人标识(节点)) 文本 += "\n神识察觉此处有敌踪";
    return 文本 + "\n尚未踏足，详情不明";
}

std::string 近看(const 节点类& 节点, int 地图难度) {
    std::string 文本;
    for (const 容器状况& 容器 : 节点.容器存档)
        文本 += "\n容器：" + 容器.容器名称 + (容器.容器是否第一次打开 ? "（未搜）" : "（已搜）");
    for (const std::string& 事件 : 节点.节点事件)
        文本 += std::string(是撤离(事件) ? "\n撤离：" : "\n奇遇：") + 事件名(事件);
    for (const 敌人状况& 敌人 : 节点.节点敌人) {
        const 敌人模板* 模板 = 敌人.模板(地图难度);
        文本 += 敌人.探查情况 && 模板 ? "\n敌人：" + 模板->模板名称 + "（已探查）"
                                      : std::string("\n敌人：气息未明（未探查）");
    }
    for (const 地图区域* 区 : 节点.节点进入场景)
        文本 += "\n通往：" + 区->name();
    if (节点.节点前往场景) 文本 += "\n通往：" + 节点.节点前往场景->name();
    if (节点.所需钥匙) 文本 += "\n封禁：需" + 节点.所需钥匙->物品名 + "开启";
    return 文本.empty() ? "\n此处已无他物" : 文本;
}

}  // namespace

std::string 节点所知(const 节点类& 节点, int 地图难度) {
    return 节点.name() + (节点.到过 ? 近看(节点, 地图难度) : 远观(节点));
}
