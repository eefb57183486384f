#include "run/evacuation_window.h"

#include "data/event_definition.h"
#include "data/toast_sink.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "run/run_controller.h"
#include "run/run_end.h"

void 成功撤离面板::awake() {
    事件窗口::awake();
    本轮收获 = bind<engine::Text>("本轮收获");
    本轮击杀 = bind<engine::Text>("本轮击杀");
    本轮搜刮 = bind<engine::Text>("本轮搜刮");
    撤离按钮 = bind<engine::Button>("撤离按钮");
    撤离按钮->on_click.add_listener([this] { 撤离(); });
    bind<engine::Button>("关闭按钮")->on_click.add_listener([this] { 关闭(); });
}

void 成功撤离面板::update(float) {
    const auto* 管理 = 地图管理器::Instance();
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!管理 || !玩家) return;
    本轮收获->set_text("当前收获价值:" + std::to_string(玩家->本轮收获()) + "灵石");
    本轮击杀->set_text("当前击杀数:" + std::to_string(管理->击杀数));
    本轮搜刮->set_text("当前搜索容器数:" + std::to_string(管理->搜刮数));
}

void 成功撤离面板::撤离() {
    const std::string 名称 = 事件 ? 事件->名称 : std::string();
    if (名称 == "击杀撤离")
        击杀撤离();
    else if (名称 == "倒计时撤离")
        倒计时撤离();
    else
        返回按钮();
}

void 成功撤离面板::返回按钮() {
    auto* 管理 = 地图管理器::Instance();
    if (已关闭() || !管理) return;
    if (成功撤离(*管理, 事件 ? 事件->名称 : std::string("常规撤离"))) 关闭();
}

void 成功撤离面板::击杀撤离() {
    const auto* 管理 = 地图管理器::Instance();
    if (!管理) return;
    // The limit itself is enough: 15 kills pass, 14 do not.
    if (管理->击杀数 >= 撤离所需击杀)
        返回按钮();
    else
        提示::显示("击杀数不足无法撤离！");
}

void 成功撤离面板::倒计时撤离() {
    const auto* 管理 = 地图管理器::Instance();
    if (!管理) return;
    if (管理->剩余时间 >= 撤离点关闭时间)
        返回按钮();
    else
        提示::显示("此撤离点已关闭！");
}
