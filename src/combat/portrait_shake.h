#pragma once
// The hit effect of a portrait on the battle screen: a health hit shakes it and flashes it
// red, a shield hit flashes it blue. It sits on the portrait picture it moves and tints.
#include "engine/math.h"
#include "engine/node.h"

namespace engine {
class Image;
}

class 头像抖动效果 : public engine::Node {
  public:
    头像抖动效果() : engine::Node("头像抖动效果") {}

    float 抖动强度 = 5;
    float 抖动频率 = 20;
    float 抖动持续时间 = 0.5f;
    float 红色闪烁持续时间 = 0.5f;
    int 红色闪烁次数 = 1;
    float 红色闪烁透明度 = 0.85f;
    float 蓝色闪烁持续时间 = 0.5f;
    int 蓝色闪烁次数 = 1;
    float 蓝色闪烁透明度 = 0.85f;
    engine::Color 护盾颜色{0.3f, 0.7f, 1, 1};

    void 触发抖动();
    void 触发红色闪烁();
    void 触发蓝色闪烁();
    void 触发血量受击效果();
    void 触发护盾受击效果();
    bool 是否正在抖动() const { return 抖动计时器 > 0; }
    bool 是否正在红色闪烁() const { return 红色闪烁计时器 > 0; }
    bool 是否正在蓝色闪烁() const { return 蓝色闪烁计时器 > 0; }

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    engine::Image* 头像图片() const;
    // One flash step toward `目标`; false once it has run out.
    bool 闪烁(float& 计时器, float 持续, int 次数, engine::Color 目标, float dt);

    engine::Vec2 原始位置;
    engine::Color 原始颜色 = engine::Color::white();
    float 抖动计时器 = 0;
    float 红色闪烁计时器 = 0;
    float 蓝色闪烁计时器 = 0;
    float 时间 = 0;
};
