/*
 * Builds coloured toast text and runs a toast's life. Initialize sets the message and restarts the
 * clock, 显示物品 may then recolour the text, and update moves, fades and finally destroys the toast.
 */
#include "shell/toast.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/text.h"

std::string 着色物品名(const std::string& 消息, engine::Color 颜色, const std::string& 物品名) {
    if (物品名.empty()) return 消息;
    // Six hex digits and the terminator take 7 of the 8 bytes.
    char 色码[8];
    std::snprintf(色码, sizeof 色码, "%02X%02X%02X", engine::to_byte(颜色.r),
                  engine::to_byte(颜色.g), engine::to_byte(颜色.b));
    const std::string 着色 = "<color=#" + std::string(色码) + ">" + 物品名 + "</color>";
    std::string 结果;
    std::size_t 起点 = 0;
    // The search runs over the original message and resumes behind each match, so inserted tags
    // are never searched and matches cannot overlap.
    for (auto 位置 = 消息.find(物品名); 位置 != std::string::npos; 位置 = 消息.find(物品名, 起点)) {
        结果 += 消息.substr(起点, 位置 - 起点) + 着色;
        起点 = 位置 + 物品名.size();
    }
    return 结果 + 消息.substr(起点);
}

提醒框逻辑::提醒框逻辑(std::string name) : CanvasGroup(std::move(name)) {
    // A toast only shows; touches go to what lies under it.
    set_blocks_raycasts(false);
}

void 提醒框逻辑::设置文本(std::string text) {
    if (!messageText) messageText = bind<engine::Text>("messageText");
    messageText->set_text(std::move(text));
}

void 提醒框逻辑::Initialize(const std::string& message) {
    消息_ = message;
    设置文本(message);
    timer = 0;
    isFading = false;
}

void 提醒框逻辑::显示物品(const std::string& message, engine::Color 颜色,
                          const std::string& 物品名) {
    // 消息_ keeps the plain text, which 排开提醒框 compares to find a repeated message.
    设置文本(着色物品名(message, 颜色, 物品名));
}

void 提醒框逻辑::update(float dt) {
    timer += dt;
    if (timer < lifeTime)
        set_anchored_position(anchored_position() + engine::Vec2{0, riseSpeed * dt});
    const float 开始淡出 = lifeTime - fadeDuration;
    if (timer > 开始淡出 || isFading) {
        isFading = true;
        // With the defaults fading starts at 2 - 1 = 1 second, and at 1.5 seconds the ratio and
        // the alpha are both 0.5. A fade duration of 0 skips the division.
        const float 比例 = fadeDuration > 0 ? (timer - 开始淡出) / fadeDuration : 1.0f;
        // The ratio is negative only when isFading was set before the fade was due; the toast then
        // stays opaque.
        set_alpha(比例 < 0 ? 1.0f : 1.0f - std::min(1.0f, 比例));
    }
    if (timer >= lifeTime) destroy();
}
