#include "run/map_tap.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/world/camera.h"
#include "run/camera_controller.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/run_controller.h"
#include "shell/ui_manager.h"

节点类* 地图点击::节点于(engine::Vec2 屏幕点) {
    auto* 相机 = engine::Camera::main();
    auto* 管理器 = 地图管理器::Instance();
    if (!相机 || !管理器 || !管理器->当前场景 || !相机->pixel_rect().contains(屏幕点))
        return nullptr;
    const engine::Vec2 点 = 相机->screen_to_world(屏幕点);
    for (auto* 节点 : 管理器->当前场景->find_all_in_children<节点类>(false))
        if (节点->active_in_hierarchy() && 节点->world_bounds().contains(点)) return 节点;
    return nullptr;
}

bool 地图点击::可点击(engine::Vec2 屏幕点) {
    if (auto* 界面 = UI管理器::_instance(); 界面 && 界面->已打开面板) return false;
    auto* 事件 = engine::EventSystem::current();
    return !事件 || 事件->raycast_all(屏幕点).empty();
}

std::optional<engine::Vec2> 地图点击::节点点击位置(const std::string& 名称) {
    auto* 管理器 = 地图管理器::Instance();
    auto* 相机 = engine::Camera::main();
    if (!管理器 || !相机 || !管理器->当前场景 || !管理器->等待点击()) return std::nullopt;
    for (auto* 节点 : 管理器->当前场景->find_all_in_children<节点类>(false)) {
        if (节点->name() != 名称 || !节点->active_in_hierarchy()) continue;
        engine::Vec2 点 = 相机->world_to_screen(节点->world_position());
        if (!相机->pixel_rect().contains(点)) {
            if (auto* 控制 = 相机控制器::Instance()) 控制->移动到(节点->world_position());
            点 = 相机->world_to_screen(节点->world_position());
        }
        if (节点于(点) == 节点 && 可点击(点)) return 点;
        return std::nullopt;
    }
    return std::nullopt;
}

void 地图点击::update(float) {
    const auto& 输入 = engine::Input::current();
    const bool 手指 = 输入.touch_count() > 0;
    const engine::Vec2 位置 = 手指 ? 输入.touch(0).position : 输入.pointer_position();
    const bool 按 = 手指 ? 输入.touch(0).phase == engine::TouchPhase::began : 输入.button_down();
    const bool 放 = 手指 ? 输入.touch(0).phase == engine::TouchPhase::ended : 输入.button_up();
    if (按) {
        按下_ = 可点击(位置);
        按下位置_ = 位置;
    }
    if (!按下_) return;
    const engine::Vec2 移动 = 位置 - 按下位置_;
    const float 阈值 = 手指 ? std::max(点击阈值, engine::EventSystem::finger_slop()) : 点击阈值;
    if (std::hypot(移动.x, 移动.y) > 阈值) 按下_ = false;
    if (!放 || !按下_) return;
    按下_ = false;
    if (auto* 节点 = 节点于(按下位置_); 节点 && 可点击(位置)) 节点->点击();
}
