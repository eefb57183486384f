/*
 * Scales the widget up from the scale it had at start, by the time passed since startTime, then
 * hands over to a routine that waits and destroys it. 已满_ lets that hand-over happen once, since
 * update can run again during the wait.
 */
#include "shell/break_text_animation.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/ui/text.h"

void BreakTextAnimation::start() {
    if (!breakText) breakText = find_in_children<engine::Text>();
    initialScale = local_scale();
    startTime = engine::Time::since_start();
    if (breakText) breakText->set_active(true);
}

void BreakTextAnimation::update(float) {
    if (已满_) return;
    // With scaleSpeed 3 and maxScale 2, 0.1 s gives t = 0.3 and 1.3 times the initial scale.
    const float t =
        std::min(static_cast<float>(engine::Time::since_start() - startTime) * scaleSpeed, 1.0f);
    set_local_scale(initialScale * (1 + t * (maxScale - 1)));
    if (t < 1) return;
    已满_ = true;
    start_routine(稍后移除());
}

engine::Routine BreakTextAnimation::稍后移除() {
    co_await engine::wait_seconds(destroyDelay);
    destroy();
}
