#pragma once
// The 玩法说明 page of the settings panel: the loop in six pictures (drawn in the layout)
// and the rules of loss, evacuation and lifespan, written from the numbers the rules use,
// so the page never tells a number the game does not keep. A popup of the settings panel,
// at home and in a realm; its 返回 and the back key close it.
#include <string>

#include "engine/ui/widget.h"

class 玩法说明页 : public engine::Widget {
  public:
    explicit 玩法说明页(std::string name = "玩法说明页");

    static std::string 规则文本();

  protected:
    void awake() override;
};
