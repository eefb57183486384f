/*
 * Narrows an image button to its visible shape: a click is converted to the widget's own
 * coordinates, then to a texture coordinate, and onDiamondClick fires only when the alpha sampled
 * there passes the threshold.
 */
#include "shell/diamond_button.h"

#include "engine/log.h"

namespace {
constexpr float 有效透明度 = 0.1f;
}  // namespace

DiamondButton::DiamondButton(std::string name) : Image(std::move(name)) {
    receive({engine::PointerKind::click});
}

void DiamondButton::on_pointer_click(engine::PointerEvent& eventData) {
    if (!IsClickOnValidArea(eventData)) return;
    engine::log::info("点击了菱形有效区域，执行绑定事件");
    onDiamondClick.invoke();
}

bool DiamondButton::IsClickOnValidArea(const engine::PointerEvent& eventData) const {
    if (!sprite() || !sprite()->texture) return false;
    engine::Vec2 局部;
    if (!screen_to_local(eventData.position, 局部)) return false;
    const engine::Rect 框 = rect();
    if (框.w <= 0 || 框.h <= 0) return false;
    // In a rectangle that starts at x = -50 and is 100 wide, a local x of 0 gives u = 0.5.
    const float u = (局部.x - 框.x) / 框.w;
    const float v = (局部.y - 框.y) / 框.h;
    return sprite()->texture->sample(u, v).a > 有效透明度;
}
