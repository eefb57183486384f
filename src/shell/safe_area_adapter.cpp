#include "shell/safe_area_adapter.h"

#include <algorithm>

#include "engine/screen.h"

float UISafeAreaAdapter::缩放系数(int 模式, engine::Vec2 屏幕, engine::Vec2 参考) {
    const float 按宽 = 参考.x > 0 ? 屏幕.x / 参考.x : 1;
    const float 按高 = 参考.y > 0 ? 屏幕.y / 参考.y : 1;
    switch (模式) {
        case 0:
            return 按宽;
        case 1:
            return 按高;
        case 2:
            return std::min(按宽, 按高);
        default:
            return 1;
    }
}

std::pair<engine::Vec2, engine::Vec2> UISafeAreaAdapter::安全区锚点(engine::Rect 安全区,
                                                                    engine::Vec2 偏移,
                                                                    engine::Rect 父区域) {
    if (父区域.w <= 0 || 父区域.h <= 0) return {{0, 0}, {1, 1}};
    // Only ever an inset: a safe area wider than the parent (a letterboxed canvas on a wide
    // window) leaves the parent's own edges.
    auto 夹 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {{夹((安全区.x + 偏移.x - 父区域.x) / 父区域.w),
             夹((安全区.y + 偏移.y - 父区域.y) / 父区域.h)},
            {夹((安全区.x + 安全区.w - 偏移.x - 父区域.x) / 父区域.w),
             夹((安全区.y + 安全区.h - 偏移.y - 父区域.y) / 父区域.h)}};
}

void UISafeAreaAdapter::ApplySafeArea() {
    lastSafeArea = engine::Screen::safe_area();
    lastScreenSize = engine::Screen::size();
    lastScaleFactor = scaleFactor;  // recorded before it is set, so a change settles next frame
    if (enableSafeArea) {
        // The parent's rect on screen: the screen itself for the root of a canvas.
        auto* 父 = dynamic_cast<engine::Widget*>(parent());
        const engine::Rect 父区域 =
            父 ? 父->screen_rect() : engine::Rect{0, 0, lastScreenSize.x, lastScreenSize.y};
        const auto [最小, 最大] = 安全区锚点(lastSafeArea, safeAreaOffset, 父区域);
        set_anchors(最小, 最大);
        set_size_delta({0, 0});
        set_anchored_position({0, 0});
    }
    if (enableScale)
        scaleFactor = 缩放系数(scaleMode, lastScreenSize, {referenceWidth, referenceHeight});
}

void UISafeAreaAdapter::update(float) {
    if (!enableSafeArea) return;
    const engine::Vec2 屏幕 = engine::Screen::size();
    const engine::Vec2 差 = 屏幕 - lastScreenSize;
    if (engine::Screen::safe_area() != lastSafeArea || 差.x * 差.x + 差.y * 差.y >= 1e-10f ||
        scaleFactor != lastScaleFactor)
        ApplySafeArea();
}
