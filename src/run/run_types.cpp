#include "run/run_types.h"

#include "engine/ui/layout_registry.h"
#include "run/realm_select_panel.h"
#include "run/run_option.h"

void 注册幻境布局类型() {
    engine::register_type<选项逻辑>("选项逻辑");
    engine::register_type<副本按钮>("副本按钮");
    engine::register_type<地图面板逻辑>("地图面板逻辑");
}
