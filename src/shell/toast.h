#pragma once
// A toast: one line of text that rises and fades out, then removes itself. The panel
// manager makes one from the toast layout for each message; any number may be alive.
#include <string>

#include "engine/math.h"
#include "engine/ui/canvas_group.h"

namespace engine {
class Text;
}

// `消息` with every occurrence of `物品名` wrapped in a colour tag of `颜色`
// ("<color=#RRGGBB>" + name + "</color>"). An empty name leaves the message as it is.
std::string 着色物品名(const std::string& 消息, engine::Color 颜色, const std::string& 物品名);

// The toast is its own canvas group, so its fade covers the text and the background alike.
class 提醒框逻辑 : public engine::CanvasGroup {
  public:
    explicit 提醒框逻辑(std::string name = "提醒框逻辑");

    // The text element of the layout (the element named "messageText").
    engine::Text* messageText = nullptr;
    float riseSpeed = 50;    // layout units per second
    float fadeDuration = 1;  // seconds of fading at the end of its life
    float lifeTime = 2;      // seconds
    float timer = 0;
    bool isFading = false;

    void Initialize(const std::string& message);
    void 显示物品(const std::string& message, engine::Color 颜色, const std::string& 物品名);
    // The message it was made with, before any colouring.
    const std::string& 消息() const { return 消息_; }

  protected:
    void update(float dt) override;

  private:
    void 设置文本(std::string text);

    std::string 消息_;
};
