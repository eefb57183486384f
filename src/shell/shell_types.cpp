#include "shell/shell_types.h"

#include "engine/ui/layout_registry.h"
#include "shell/break_text_animation.h"
#include "shell/diamond_button.h"
#include "shell/fade_cover.h"
#include "shell/horizontal_arranger.h"
#include "shell/panel_buttons.h"
#include "shell/safe_area_adapter.h"
#include "shell/self_destruct.h"
#include "shell/toast.h"

void 注册外壳布局类型() {
    engine::register_type<提醒框逻辑>("提醒框逻辑");
    engine::register_type<动画控制脚本>("动画控制脚本");
    engine::register_type<延时自动销毁脚本>("延时自动销毁脚本");
    engine::register_type<按钮打开面板>("按钮打开面板");
    engine::register_text_property<按钮打开面板>(
        "opens_panel", [](按钮打开面板& 按钮, const std::string& 面板) { 按钮.面板名称 = 面板; });
    engine::register_type<关闭面板按钮>("关闭面板按钮");
    engine::register_type<UISafeAreaAdapter>("UISafeAreaAdapter");
    engine::register_type<DiamondButton>("DiamondButton");
    engine::register_type<HorizontalArranger>("HorizontalArranger");
    engine::register_type<BreakTextAnimation>("BreakTextAnimation");
}
