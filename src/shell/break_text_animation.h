#pragma once
// A text that swells to maxScale at scaleSpeed and vanishes destroyDelay seconds after.
#include "engine/routine.h"
#include "engine/ui/widget.h"

namespace engine {
class Text;
}

class BreakTextAnimation : public engine::Widget {
  public:
    explicit BreakTextAnimation(std::string name = "BreakTextAnimation")
        : Widget(std::move(name)) {}

    float scaleSpeed = 3;
    float maxScale = 2;
    float destroyDelay = 0.5f;
    engine::Text* breakText = nullptr;  // its own text (this widget or a child)
    double startTime = 0;
    engine::Vec2 initialScale{1, 1};

  protected:
    void start() override;
    void update(float dt) override;

  private:
    engine::Routine 稍后移除();
    bool 已满_ = false;
};
