#pragma once
// The vital-statistics bar of the container panel in a run: health, mana and spiritual
// sense as filled bars with "current/maximum", and the pill-poison limit on a full bar.
#include <string>

#include "engine/ui/widget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class 容器状态面板 : public engine::Widget {
  public:
    explicit 容器状态面板(std::string name = "容器状态面板") : Widget(std::move(name)) {}

    engine::Image* 气血条 = nullptr;
    engine::Image* 法力条 = nullptr;
    engine::Image* 神识条 = nullptr;
    engine::Image* 丹毒条 = nullptr;
    engine::Text* 气血 = nullptr;
    engine::Text* 法力 = nullptr;
    engine::Text* 神识 = nullptr;
    engine::Text* 丹毒 = nullptr;

    // The share of a pool that is full, 0..1; an empty or broken maximum shows empty.
    static float 填充比例(int 当前, int 上限);

  protected:
    void awake() override;
    void update(float dt) override;
};
