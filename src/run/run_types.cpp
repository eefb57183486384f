#include "run/run_types.h"

#include "engine/ui/layout_registry.h"
#include "run/area_name_banner.h"
#include "run/evacuation_window.h"
#include "run/event_window.h"
#include "run/failure_panel.h"
#include "run/leave_confirm.h"
#include "run/node_labels.h"
#include "run/realm_select_panel.h"
#include "run/run_option.h"

void 注册幻境布局类型() {
    engine::register_type<选项逻辑>("选项逻辑");
    engine::register_type<节点名称层>("节点名称层");
    engine::register_type<副本按钮>("副本按钮");
    engine::register_type<地图面板逻辑>("地图面板逻辑");
    engine::register_type<事件通用脚本>("事件通用脚本");
    engine::register_type<成功撤离面板>("成功撤离面板");
    engine::register_type<失败面板逻辑>("失败面板逻辑");
    engine::register_type<离开确认框>("离开确认框");
    engine::register_type<场景名称显示>("场景名称显示");
}
