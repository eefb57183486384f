/*
 * Runs three countdowns on the parent portrait: one displaces it, two tint it. The triggers only
 * set a timer to its full length; update does the visible work and puts back the saved place and
 * colour.
 */
#include "combat/portrait_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"

engine::Image* 头像抖动效果::头像图片() const {
    return dynamic_cast<engine::Image*>(parent());
}

void 头像抖动效果::awake() {
    if (engine::Image* 图 = 头像图片()) {
        原始位置 = 图->anchored_position();
        原始颜色 = 图->color();
    }
}

void 头像抖动效果::触发抖动() {
    if (engine::Image* 图 = 头像图片(); 图 && 抖动计时器 <= 0) 原始位置 = 图->anchored_position();
    抖动计时器 = 抖动持续时间;
}

void 头像抖动效果::触发红色闪烁() {
    红色闪烁计时器 = 红色闪烁持续时间;
}

void 头像抖动效果::触发蓝色闪烁() {
    蓝色闪烁计时器 = 蓝色闪烁持续时间;
}

void 头像抖动效果::触发血量受击效果() {
    触发抖动();
    触发红色闪烁();
}

void 头像抖动效果::触发护盾受击效果() {
    触发蓝色闪烁();
}

bool 头像抖动效果::闪烁(float& 计时器, float 持续, int 次数, engine::Color 目标, float dt) {
    if (计时器 <= 0) return false;
    // p runs from 0 to 次数 and t rises and falls once per flash. For 0.5 seconds and one flash, t
    // is 0 at the start, 1 with 0.25 left and 0.5 with 0.125 left.
    const float p = (1.0f - 计时器 / 持续) * static_cast<float>(次数);
    const float 往返 = std::fmod(2.0f * p, 2.0f);
    const float t = 往返 <= 1.0f ? 往返 : 2.0f - 往返;
    if (engine::Image* 图 = 头像图片()) {
        const auto 插值 = [t](float a, float b) { return a + (b - a) * t; };
        图->set_color({插值(原始颜色.r, 目标.r), 插值(原始颜色.g, 目标.g), 插值(原始颜色.b, 目标.b),
                       插值(原始颜色.a, 目标.a)});
    }
    计时器 -= dt;
    return 计时器 > 0;
}

void 头像抖动效果::update(float dt) {
    时间 += dt;
    engine::Image* 图 = 头像图片();
    if (!图) return;
    if (抖动计时器 > 0) {
        // The shake happens around where the portrait stood when it began (a second hit
        // during a shake keeps that place, so the portrait never drifts).
        const float k = 抖动计时器 / 抖动持续时间;
        const float 角 = 时间 * 抖动频率;
        图->set_anchored_position(
            原始位置 + engine::Vec2{k * 抖动强度 * std::sin(角), k * 抖动强度 * std::cos(角)});
        抖动计时器 -= dt;
        // The last step may end off centre, so the exact place is put back.
        if (抖动计时器 <= 0) 图->set_anchored_position(原始位置);
    }
    const bool 红 =
        闪烁(红色闪烁计时器, 红色闪烁持续时间, 红色闪烁次数, {1, 0, 0, 红色闪烁透明度}, dt);
    const bool 蓝 = 闪烁(蓝色闪烁计时器, 蓝色闪烁持续时间, 蓝色闪烁次数,
                         {护盾颜色.r, 护盾颜色.g, 护盾颜色.b, 蓝色闪烁透明度}, dt);
    // The colour returns only when both flashes are over. While both run, blue is written after
    // red and is the one seen.
    if (!红 && !蓝 && 图->color() != 原始颜色 && 红色闪烁计时器 <= 0 && 蓝色闪烁计时器 <= 0)
        图->set_color(原始颜色);
}
