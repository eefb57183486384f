#include "inventory/backpack_side.h"

#include "inventory/hover_zones.h"
#include "inventory/interaction_controller.h"

// The zones lie over the panel's title bar, outside this side, where no straight drag
// between two grids passes: they are looked up in the whole panel.
void 背包面板逻辑::awake() {
    const auto* 面板 = dynamic_cast<const engine::Widget*>(parent());
    const engine::Widget& 范围 = 面板 ? *面板 : *this;
    旋转按钮 = 范围.bind<旋转区域逻辑>("旋转按钮");
    丢弃按钮 = 范围.bind<丢弃区域逻辑>("丢弃按钮");
    拖拽区底 = 范围.bind<engine::Widget>("拖拽区底");
}

void 背包面板逻辑::start() {
    if (交互控制管理器* 控制器 = 交互控制管理器::Instance()) 控制器->设置丢弃区(丢弃按钮);
}

void 背包面板逻辑::update(float) {
    const 交互控制管理器* 控制器 = 交互控制管理器::Instance();
    const bool 拖拽中 = 控制器 && 控制器->拖拽中();
    拖拽区底->set_active(拖拽中);
    旋转按钮->set_active(拖拽中);
    丢弃按钮->set_active(拖拽中);
}
