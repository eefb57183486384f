#include "inventory/inventory_types.h"

#include "engine/ui/layout_registry.h"
#include "inventory/backpack_side.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/hover_zones.h"
#include "inventory/item_description_box.h"
#include "inventory/item_detail_box.h"
#include "inventory/item_icon.h"
#include "inventory/status_bar.h"
#include "inventory/storage_buttons.h"
#include "inventory/storage_filter_bar.h"
#include "inventory/storage_panel.h"
#include "inventory/warehouse_page_button.h"

void 注册库存布局类型() {
    engine::register_type<容器类>("容器类");
    engine::register_type<格子>("格子");
    engine::register_type<物品逻辑>("物品逻辑");
    engine::register_type<储物筛选栏>("储物筛选栏");
    engine::register_type<物品简介框逻辑>("物品简介框逻辑");
    engine::register_type<物品描述框>("物品描述框");
    engine::register_type<丢弃区域逻辑>("丢弃区域逻辑");
    engine::register_type<旋转区域逻辑>("旋转区域逻辑");
    engine::register_type<滚动触发区域逻辑>("滚动触发区域逻辑");
    engine::register_type<色图逻辑>("色图逻辑");
    engine::register_type<容器面板逻辑>("容器面板逻辑");
    engine::register_type<背包面板逻辑>("背包面板逻辑");
    engine::register_type<容器状态面板>("容器状态面板");
    engine::register_type<仓库按钮逻辑>("仓库按钮逻辑");
    engine::register_type<储物袋按钮>("储物袋按钮");
    engine::register_type<临时仓库按钮脚本>("临时仓库按钮脚本");
    engine::register_type<摸金背包打开逻辑>("摸金背包打开逻辑");
}
