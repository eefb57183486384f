/*
 * Each click goes through 打开容器面板, and the button then tells the returned controller what to show.
 * The opening has to come first, because the controller is taken from the UI manager's current
 * panel.
 */
#include "inventory/storage_buttons.h"

#include "data/static_tools.h"
#include "engine/log.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "shell/ui_manager.h"

容器面板逻辑* 打开容器面板() {
    UI管理器* 管理器 = UI管理器::_instance();
    if (!管理器) return nullptr;
    管理器->打开面板("容器面板");
    // The cast gives nullptr both when no panel is current and when it is of another type; the
    // second case is the one logged.
    auto* 面板 = dynamic_cast<容器面板逻辑*>(管理器->当前面板);
    if (!面板 && 管理器->当前面板) engine::log::error("面板\"容器面板\"不是容器面板逻辑");
    return 面板;
}

储物袋按钮::储物袋按钮(std::string name) : Button(std::move(name)) {
    on_click.add_listener([this] { 点击(); });
}

void 储物袋按钮::点击() {
    玩家数据* 玩家 = 玩家数据::Instance();
    容器面板逻辑* 面板 = 打开容器面板();
    if (!面板 || !玩家) return;
    面板->显示(&玩家->一号仓库, 静态工具::仓库宽, 静态工具::仓库高, "仓库");
}

临时仓库按钮脚本::临时仓库按钮脚本(std::string name) : Button(std::move(name)) {
    on_click.add_listener([this] { 打开临时仓库(); });
}

void 临时仓库按钮脚本::打开临时仓库() {
    if (容器面板逻辑* 面板 = 打开容器面板()) 面板->打开临时仓库();
}

摸金背包打开逻辑::摸金背包打开逻辑(std::string name) : Button(std::move(name)) {
    on_click.add_listener([this] { 打开背包(); });
}

void 摸金背包打开逻辑::打开背包() {
    if (容器面板逻辑* 面板 = 打开容器面板()) 面板->打开背包();
}
