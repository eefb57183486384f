#pragma once
// The area-name banner of the realm map: shows the name of the area the piece has just
// reached, stays for 显示时间 seconds, fades out over 渐变时间 and removes itself.
#include "engine/routine.h"
#include "engine/ui/widget.h"

namespace engine {
class Text;
}

class 场景名称显示 : public engine::Widget {
  public:
    explicit 场景名称显示(std::string 名称 = "场景名称");

    engine::Text* 名称 = nullptr;  // bound from the element "名称" when not set
    float 显示时间 = 3;
    float 渐变时间 = 2;

  protected:
    void start() override;

  private:
    engine::Routine 文本渐变消失();
};
