/*
 * Decides from the caller's clock when a held button acts again, each schedule remembering the
 * time of its last action.
 */
#include "player/hold_schedules.h"

#include <algorithm>

namespace {
// Seconds the point buttons' interval shrinks by per second held past the first delay.
constexpr float 加速每秒 = 0.1f;
}  // namespace

void 加点节奏::按下(double 现在) {
    按住_ = true;
    按住时长_ = 0;
    上次_ = 现在;
}

bool 加点节奏::推进(double 现在, float 帧时间) {
    if (!按住_) return false;
    按住时长_ += 帧时间;
    const float 延迟 = 参数_.初始延迟时间;
    // With a delay of 0.5 and a floor of 0.1, 2.5 s held gives 0.5 - 0.1 * 2 = 0.3 s.
    const float 间隔 = 按住时长_ < 延迟
                           ? 延迟
                           : std::max(参数_.重复执行间隔, 延迟 - 加速每秒 * (按住时长_ - 延迟));
    if (现在 - 上次_ < 间隔) return false;
    上次_ = 现在;
    return true;
}

int 灌注节奏::按下(double 现在) {
    按住_ = true;
    间隔_ = 参数_.基础间隔;
    上次_ = 开始_ = 现在;
    增量_ = 参数_.初始值;
    return 参数_.初始值;
}

// Only asks; until 走一步 is called the same step stays due.
std::optional<int> 灌注节奏::到期量(double 现在) const {
    if (!按住_ || 现在 - 上次_ < 间隔_) return std::nullopt;
    return 爆发(现在) ? 参数_.爆发值 : 增量_;
}

void 灌注节奏::走一步(double 现在) {
    // The product is truncated: 7 at 增速 1.5 becomes 10.
    if (!爆发(现在))
        增量_ = std::min(static_cast<int>(参数_.增速 * static_cast<float>(增量_)), 参数_.最大值);
    间隔_ = std::max(参数_.最小间隔, 间隔_ * 参数_.加速速率);
    上次_ = 现在;
}
