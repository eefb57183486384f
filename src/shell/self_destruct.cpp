/*
 * Sums frame times; a delay of 0 ends the widget at its first update.
 */
#include "shell/self_destruct.h"

延时自动销毁脚本::延时自动销毁脚本(std::string name, float 销毁延迟时间)
    : Widget(std::move(name)), 销毁延迟时间(销毁延迟时间) {}

void 延时自动销毁脚本::update(float dt) {
    累计时间 += dt;
    if (销毁延迟时间 <= 累计时间) destroy();
}
