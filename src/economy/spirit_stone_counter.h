#pragma once
// The home screen's spirit-stone counter and the plus button beside it, which offers the
// rewarded-advertisement panel (the welfare panel) when no other panel is open.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

class 灵石显示 : public engine::Text {
  public:
    explicit 灵石显示(std::string name = "灵石显示");

  protected:
    void update(float dt) override;
};

class 灵石加号脚本 : public engine::Button {
  public:
    explicit 灵石加号脚本(std::string name = "灵石加号脚本");

    std::string 广告面板 = "福利面板";

    void 点击();
};
