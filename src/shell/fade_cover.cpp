/*
 * Finds the animator in awake and fires its trigger on request; without an animator the request
 * does nothing.
 */
#include "shell/fade_cover.h"

#include "engine/world/animator.h"

动画控制脚本::动画控制脚本(std::string name) : CanvasGroup(std::move(name)) {}

void 动画控制脚本::awake() {
    anim = find_in_children<engine::Animator>();
}

void 动画控制脚本::淡出() {
    if (anim) anim->set_trigger("淡出");
}
