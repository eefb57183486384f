#pragma once
// The food-buff panel of the character panel: the buff the next run brings, with the
// food's picture, or "无".
#include <string>

#include "engine/ui/widget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class 灵食面板脚本 : public engine::Widget {
  public:
    explicit 灵食面板脚本(std::string name = "灵食面板脚本");

    engine::Text* 食物buff效果 = nullptr;
    engine::Image* 食物图标 = nullptr;

  protected:
    void awake() override;
    void on_enable() override;
};
