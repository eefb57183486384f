#include "run/realm_scene.h"

#include "data/content_table.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "data/static_tools.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "run/camera_controller.h"
#include "run/map_tap.h"
#include "run/realm_choice.h"
#include "run/run_controller.h"
#include "shell/ui_manager.h"

namespace {

bool 报告问题(const 加载问题列表& 问题) {
    for (const auto& p : 问题)
        engine::log::error(p.文本());
    return !问题.empty();
}

// The panel's choice; a scene entered without one (a test, --scene 2) runs the first open
// realm on its first difficulty.
幻境选择 选择() {
    // A copy, so the fallbacks below do not write back into the process-wide choice.
    幻境选择 选 = 幻境选择::当前();
    if (!选.副本) {
        选.副本 = 幻境选择::首个开放幻境(物品数据管理器::实例().定义());
        选.当前难度 = -1;
    }
    // A difficulty the realm does not offer is replaced by the lowest one it does: with only 1 and
    // 2 offered, 0 becomes 1.
    if (选.副本 && !选.副本->提供难度(选.当前难度))
        for (int d = 0; d < 幻境场景表::难度数; ++d)
            if (选.副本->提供难度(d)) {
                选.当前难度 = d;
                break;
            }
    return 选;
}

}  // namespace

地图管理器* 搭建幻境(engine::Node& 场景根) {
    if (报告问题(内容表<幻境场景表>::问题()) || 报告问题(内容表<概率表>::问题())) return nullptr;
    地图管理器::场景设置 设置;
    设置.表 = 内容表<幻境场景表>::实例();
    const 概率表& 概率 = 内容表<概率表>::实例();
    const 幻境选择 选 = 选择();
    if (!选.副本 || !选.副本->地图预制体) {
        engine::log::error("没有可进入的幻境，地图未生成");
        return nullptr;
    }
    auto* 画布 = 场景根.find_in_children<engine::Canvas>();
    if (!画布) return nullptr;
    try {
        设置.副本 = 选.副本;
        设置.地图难度 = 选.当前难度;
        设置.地图父对象 = &场景根;
        设置.选项父对象 = 画布->bind<engine::Widget>("选项父对象");
        设置.选项栏 = 画布->bind<engine::Widget>("选项栏");
        设置.剩余时间显示 = 画布->bind<engine::Text>("剩余时间显示");
        设置.选项预制体 = "ui/run/option_entry.json";
        设置.场景名称 = "ui/run/area_banner.json";
        设置.玩家棋子图片 = "art/nodes/player_piece.svg";
        设置.当前地图概率 = 概率.难度概率[static_cast<std::size_t>(选.当前难度)];
        画布->bind<engine::Text>("幻境名称")
            ->set_text(选.副本->地图名称 + " · " + 难度名称(选.当前难度));
        auto& 相机 = 场景根.add_child<engine::Camera>("主相机");
        相机.set_tag("MainCamera");
        相机.set_background(engine::Color::hex(0x1E1B18));
        场景根.add_child<相机控制器>(&相机, 画布->bind<engine::Widget>("中部区域"));
        场景根.add_child<地图点击>(画布->bind<engine::Widget>("节点信息框"),
                                   画布->bind<engine::Text>("节点信息文字"));
        return &场景根.add_child<地图管理器>(std::move(设置));
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return nullptr;
    }
}
