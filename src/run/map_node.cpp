#include "run/map_node.h"

#include "data/item_definition.h"
#include "engine/log.h"
#include "run/run_controller.h"

void 节点类::点击() {
    auto* 管理器 = 地图管理器::Instance();
    if (管理器 && !管理器->正在移动) 管理器->处理节点点击(*this);
}

void 节点类::添加新容器(const 容器数据& 容器类型) {
    容器存档.emplace_back(容器类型);
    engine::log::info("已添加新容器: " + 容器类型.容器名称);
}

void 节点类::初始化敌人(int 地图难度) {
    for (auto& 敌人 : 节点敌人) {
        if (敌人.敌人属性) continue;
        const 敌人模板* 模板 = 敌人.模板(地图难度);
        if (!模板) continue;  // the loader guarantees three difficulties
        敌人.敌人属性 = 地图敌人::按模板(*模板);
    }
}
