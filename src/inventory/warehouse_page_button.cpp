/*
 * Both ways of choosing a page end in 切换仓库, which ignores the page already shown; mb stays null
 * until the panel's awake sets it.
 */
#include "inventory/warehouse_page_button.h"

#include "inventory/interaction_controller.h"
#include "inventory/storage_panel.h"

仓库按钮逻辑::仓库按钮逻辑(std::string name) : Button(std::move(name)) {
    on_click.add_listener([this] {
        if (mb) mb->切换仓库(x);
    });
}

void 仓库按钮逻辑::on_pointer_enter(engine::PointerEvent& e) {
    Button::on_pointer_enter(e);
    const 交互控制管理器* 控制器 = 交互控制管理器::Instance();
    if (mb && 控制器 && 控制器->拖拽中()) mb->切换仓库(x);
}
