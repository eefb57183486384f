/*
 * Drifts a label upward, fades it and destroys it. The colour must be set before start, which
 * saves it for update to write back with a new alpha.
 */
#include "combat/status_text.h"

#include <algorithm>

状态文本逻辑::状态文本逻辑(std::string name) : engine::Text(std::move(name)) {
    set_raycast_target(false);
    set_alignment(engine::TextAnchor::middle_center);
    set_font_size(44);
}

engine::Color 状态文本逻辑::颜色(int 颜色代码) {
    switch (颜色代码) {
        case 1:
            return {0, 1, 0, 1};
        case 2:
            return {0, 0, 0, 1};
        case 3:
            return {1, 0, 0, 1};
        case 4:
            return {0, 0, 1, 1};
        default:
            return {1, 0.92156863f, 0.015686275f, 1};
    }
}

void 状态文本逻辑::初始化(const std::string& 文本, int 颜色代码) {
    set_text(文本);
    set_color(颜色(颜色代码));
}

void 状态文本逻辑::start() {
    // By default 0.5 + 0.8 + 0.2 = 1.5 seconds: invisible from 1.3, removed at 1.5.
    总持续时间 = 显示持续时间 + 消失持续时间 + 0.2f;
    初始颜色 = color();
}

void 状态文本逻辑::update(float dt) {
    计时器 += dt;
    set_anchored_position(anchored_position() + engine::Vec2{0, 上浮速度 * dt});
    engine::Color c = 初始颜色;
    // At 0.9 seconds the alpha is 1 - 0.4 / 0.8 = 0.5.
    c.a = 计时器 < 显示持续时间
              ? 1.0f
              : std::clamp(1.0f - (计时器 - 显示持续时间) / 消失持续时间, 0.0f, 1.0f);
    set_color(c);
    if (计时器 >= 总持续时间) destroy();
}
