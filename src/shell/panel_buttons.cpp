/*
 * Turns clicks into calls on the current panel manager, which is looked up at each click rather
 * than stored. Without a manager, opening logs a warning and closing does nothing.
 */
#include "shell/panel_buttons.h"

#include "engine/log.h"
#include "shell/ui_manager.h"

namespace {

constexpr std::string_view 按钮后缀 = "按钮";

void 关闭当前面板() {
    if (auto* 管理器 = UI管理器::_instance()) 管理器->关闭面板();
}

}  // namespace

按钮打开面板::按钮打开面板(std::string name) : Button(std::move(name)) {
    // Reads 面板名称 when clicked, so a name filled in later by awake is the one used.
    on_click.add_listener([this] { 打开面板(面板名称); });
}

void 按钮打开面板::awake() {
    Button::awake();
    if (!面板名称.empty() || !name().ends_with(按钮后缀)) return;
    // Both sizes count bytes, so the multi-byte ending is cut off whole.
    面板名称 = name().substr(0, name().size() - 按钮后缀.size());
}

void 按钮打开面板::打开面板(const std::string& 面板名称) {
    if (auto* 管理器 = UI管理器::_instance())
        管理器->打开面板(面板名称);
    else
        engine::log::warning("没有UI管理器，无法打开面板: " + 面板名称);
}

关闭面板按钮::关闭面板按钮(std::string name) : Button(std::move(name)) {
    on_click.add_listener(关闭当前面板);
}
