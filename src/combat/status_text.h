#pragma once
// A floating status text of the battle screen ("气血-120", "闪避", a buff's name): it rises,
// stays opaque a moment, fades out and removes itself.
#include <string>

#include "engine/math.h"
#include "engine/ui/text.h"

class 状态文本逻辑 : public engine::Text {
  public:
    explicit 状态文本逻辑(std::string name = "状态文本");

    float 上浮速度 = 50;  // units per second
    float 显示持续时间 = 0.5f;
    float 消失持续时间 = 0.8f;
    float 总持续时间 = 0;
    float 计时器 = 0;
    engine::Color 初始颜色;

    // Sets the text and its colour: 1 green, 2 black, 3 red, 4 blue, else yellow.
    void 初始化(const std::string& 文本, int 颜色代码);
    static engine::Color 颜色(int 颜色代码);

  protected:
    void start() override;
    void update(float dt) override;
};
