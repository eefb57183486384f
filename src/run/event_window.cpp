#include "run/event_window.h"

#include "player/codex.h"

#include <deque>

#include "data/event_definition.h"
#include "data/item_definition.h"
#include "data/item_registry.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "inventory/storage_buttons.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "run/event_rules.h"
#include "run/map_node.h"
#include "run/run_controller.h"
#include "shell/ui_manager.h"

namespace {

const char* const 奇遇窗口 = "ui/run/event_window.json";
const char* const 撤离窗口 = "ui/run/evacuation_window.json";
// An item given by an event lies alone in a grid of this size.
constexpr int 奖励物品格 = 5;

// Shows a container the event gave in the container panel. It is kept at the node (already
// searched), so what the player leaves in it can still be fetched later in the run.
void 展示奖励(节点类& 节点, 容器状况 容器, const std::string& 标题) {
    容器.容器是否第一次打开 = false;
    // Moved into the node before showing, because the panel is given a pointer to the item list
    // and the parameter ends with this call.
    容器状况& 留存 = 节点.容器存档.emplace_back(std::move(容器));
    if (容器面板逻辑* 面板 = 打开容器面板())
        面板->显示(&留存.容器物品, 留存.容器宽, 留存.容器高, 标题);
}

}  // namespace

// ---- the modal frame ----

void 事件窗口::awake() {
    标题 = bind<engine::Text>("标题");
    描述 = bind<engine::Text>("描述");
}

void 事件窗口::on_disable() {
    // A window disabled from elsewhere still gives up its shared state this way.
    关闭();
}

void 事件窗口::关闭() {
    // The flag is set before anything else, so a further call, such as the one from on_disable,
    // returns at once.
    if (已关闭_) return;
    已关闭_ = true;
    // The slot is cleared only while it still names this window, so a panel that has since taken
    // it is left alone.
    if (auto* 界面 = UI管理器::_instance(); 界面 && 界面->当前面板 == this) {
        界面->当前面板 = nullptr;
        界面->已打开面板 = false;
    }
    if (auto* 管理 = 地图管理器::Instance(); 管理 && 事件 && 管理->当前事件 == 事件->资源名)
        管理->当前事件.clear();
    destroy();
}

engine::Widget* 打开事件窗口(const std::string& 事件名称, 节点类& 节点) {
    const 事件数据* 事件 = 物品数据管理器::实例().定义().查找<事件数据>(事件名称);
    auto* 界面 = UI管理器::_instance();
    if (!事件) {
        engine::log::error("找不到事件: " + 事件名称);
        return nullptr;
    }
    if (!界面 || !界面->面板层) return nullptr;
    try {
        auto& 窗口 = engine::Layouts::instantiate_as<事件窗口>(
            事件->是撤离事件() ? 撤离窗口 : 奇遇窗口, *界面->面板层);
        // The event and node must be set before 显示事件, which builds the choices from the event.
        窗口.事件 = 事件;
        窗口.所在节点 = &节点;
        窗口.标题->set_text(事件->名称);
        窗口.描述->set_text(事件->描述);
        窗口.显示事件();
        界面->当前面板 = &窗口;
        界面->已打开面板 = true;
        return &窗口;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return nullptr;
    }
}

// ---- a chance encounter ----

void 事件通用脚本::awake() {
    事件窗口::awake();
    选项列表 = bind<engine::Widget>("选项列表");
    bind<engine::Button>("离开按钮")->on_click.add_listener([this] { 离开(); });
}

void 事件通用脚本::显示事件() {
    for (std::size_t i = 0; i < 事件->事件选项组.size(); ++i) {
        const 事件选项& c = 事件->事件选项组[i];
        // Caught per choice, so one button that fails to load does not cost the others, and each
        // keeps the index of its own option.
        try {
            auto& 按钮 = engine::Layouts::instantiate_as<engine::Button>(选项预制体, *选项列表);
            按钮.set_name(c.选项文本);
            if (auto* 文字 = dynamic_cast<engine::Text*>(按钮.find_descendant("文字")))
                文字->set_text(c.选项文本 + 代价说明(c));
            按钮.on_click.add_listener([this, i] { 选项(static_cast<int>(i)); });
        } catch (const engine::LayoutError& e) {
            engine::log::error(e.what());
        }
    }
}

bool 事件通用脚本::失败判定() {
    const auto* 管理 = 地图管理器::Instance();
    const 玩家数据* 玩家 = 玩家数据::Instance();
    // A missing controller or player state does not count as failure.
    return (管理 && 管理->剩余时间 <= 0) || (玩家 && 玩家->当前气血 <= 0);
}

void 事件通用脚本::选项(int x) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (已关闭() || !事件 || !玩家 || x < 0 || x >= static_cast<int>(事件->事件选项组.size()))
        return;
    // Refers to the event's definition and not to the window, so it does not depend on the window
    // staying open.
    const 事件选项& c = 事件->事件选项组[static_cast<std::size_t>(x)];
    switch (结算代价(*玩家, c)) {
        case 代价结果::满足:
            获取奖励(c);
            break;
        case 代价结果::未满足:
            break;
        case 代价结果::付出未满足:
            // The event is used up first, whether or not the run then fails.
            用掉事件();
            if (失败判定())
                if (auto* 管理 = 地图管理器::Instance()) 管理->撤离失败();
            break;
    }
}

void 事件通用脚本::获取奖励(const 事件选项& c) {
    玩家数据* 玩家 = 玩家数据::Instance();
    auto* 管理 = 地图管理器::Instance();
    switch (c.奖励类型) {
        case 奖励类型::容器:
            if (c.奖励容器 && 管理 && 所在节点) {
                容器状况 容器(*c.奖励容器);
                静态工具::随机容器物品(容器, 容器.容器物品, 管理->当前掉落权重());
                管理->搜刮数 += 1;
                展示奖励(*所在节点, std::move(容器), c.奖励容器->容器名称);
            }
            break;
        case 奖励类型::属性点:
            if (玩家) 玩家->总账.改变属性(c.奖励属性, c.增加数值, 账目::事件奖励);
            提示::显示(c.奖励文本);
            break;
        case 奖励类型::物品:
            if (c.奖励物品 && 所在节点) {
                容器状况 容器;
                容器.容器名称 = 事件->名称;
                容器.容器宽 = 容器.容器高 = 奖励物品格;
                auto 物品 = std::make_unique<物品实例>(c.奖励物品);
                物品->是否揭示 = true;
                if (玩家) 记下所见物品(*玩家, *c.奖励物品, 事件->名称);
                容器.容器物品.push_back(std::move(物品));
                展示奖励(*所在节点, std::move(容器), {});
            }
            break;
        case 奖励类型::灵石:
        case 奖励类型::物品和灵石:
            break;  // never paid (the content checker refuses them)
    }
    用掉事件();
}

void 事件通用脚本::用掉事件() {
    if (所在节点 && 事件) {
        auto& 事件组 = 所在节点->节点事件;
        // Removes one entry only: a node that lists the same event twice still offers it once
        // more.
        if (auto 位置 = std::find(事件组.begin(), 事件组.end(), 事件->资源名); 位置 != 事件组.end())
            事件组.erase(位置);
    }
    关闭();
    // The options on screen belong to the current node, so they are rebuilt only if that is the
    // node that lost the event.
    if (auto* 管理 = 地图管理器::Instance(); 管理 && 管理->当前节点 == 所在节点) {
        管理->销毁选项();
        管理->刷新选项();
    }
}
