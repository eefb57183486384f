/*
 * Tracks the pointer over zones and acts on an entry only while the controller reports a drag. An
 * entry lights the zone and then calls 拖入, the hook through which the rotation zone turns the
 * item; leaving restores the colour unconditionally. The scroll zone merely records the entry and
 * moves its list from update, frame by frame.
 */
#include "inventory/hover_zones.h"

#include <algorithm>

#include "engine/ui/scroll_view.h"
#include "inventory/interaction_controller.h"

namespace {
bool 正在拖拽() {
    const 交互控制管理器* 控制器 = 交互控制管理器::Instance();
    return 控制器 && 控制器->拖拽中();
}
}  // namespace

悬停区域::悬停区域(std::string name, engine::Color 悬停)
    : Image(std::move(name)), 高亮图像(this), 悬停颜色(悬停), 原始颜色(color()) {
    receive({engine::PointerKind::enter, engine::PointerKind::exit});
}

void 悬停区域::awake() {
    // Replaces the constructor's reading, so the colour to restore is the one the image has once
    // awake.
    原始颜色 = 高亮图像->color();
}

// A zone hidden under the finger never hears it leave.
void 悬停区域::on_disable() {
    高亮图像->set_color(原始颜色);
}

void 悬停区域::on_pointer_enter(engine::PointerEvent&) {
    if (!正在拖拽()) return;
    高亮图像->set_color(悬停颜色);
    拖入();
}

void 悬停区域::on_pointer_exit(engine::PointerEvent&) {
    高亮图像->set_color(原始颜色);
}

丢弃区域逻辑::丢弃区域逻辑(std::string name) : 悬停区域(std::move(name), {1, 0, 0, 0.3f}) {}

bool 丢弃区域逻辑::IsPointInDropZone(engine::Vec2 屏幕点) const {
    return active_in_hierarchy() && contains_screen_point(屏幕点);
}

旋转区域逻辑::旋转区域逻辑(std::string name) : 悬停区域(std::move(name), {1, 0.5f, 0, 0.3f}) {}

void 旋转区域逻辑::拖入() {
    if (交互控制管理器* 控制器 = 交互控制管理器::Instance()) 控制器->旋转物品();
}

滚动触发区域逻辑::滚动触发区域逻辑(std::string name) : Image(std::move(name)) {
    receive({engine::PointerKind::enter, engine::PointerKind::exit});
}

void 滚动触发区域逻辑::on_pointer_enter(engine::PointerEvent&) {
    if (正在拖拽()) 物品在区域内 = true;
}

void 滚动触发区域逻辑::on_pointer_exit(engine::PointerEvent&) {
    物品在区域内 = false;
}

void 滚动触发区域逻辑::update(float dt) {
    // The drag is asked about again here because a lift inside the zone need not bring an exit.
    if (!物品在区域内 || !正在拖拽() || !滚动视图) return;
    // From 0.5 with direction 1, speed 5 and dt 0.02, the position becomes 0.6.
    const float 位置 =
        滚动视图->vertical_normalized_position() + static_cast<float>(方向) * 滚动速度 * dt;
    滚动视图->set_vertical_normalized_position(std::clamp(位置, 0.0f, 1.0f));
}
