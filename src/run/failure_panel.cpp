/*
 * The two worth figures are recomputed on each update, and the button closes this panel if it is
 * the current one before 撤离失败回家 ends the run; a missing or already settled run makes the button do
 * nothing.
 */
#include "run/failure_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "run/run_controller.h"
#include "run/run_end.h"
#include "shell/ui_manager.h"

void 失败面板逻辑::awake() {
    安全箱内物品价值 = bind<engine::Text>("安全箱内物品价值");
    无法带出物品价值 = bind<engine::Text>("无法带出物品价值");
    bind<engine::Button>("返回按钮")->on_click.add_listener([this] { 返回按钮(); });
}

void 失败面板逻辑::update(float) {
    安全箱内物品价值->set_text("只能带出命匣中的物品\n总价值:" + std::to_string(命匣价值()));
    无法带出物品价值->set_text("无法带出的物品\n总价值:" + std::to_string(无法带出价值()));
}

void 失败面板逻辑::返回按钮() {
    auto* 管理 = 地图管理器::Instance();
    if (!管理 || 管理->已结算) return;
    if (auto* 界面 = UI管理器::_instance(); 界面 && 界面->当前面板 == this) 界面->关闭面板();
    撤离失败回家(*管理);
}
