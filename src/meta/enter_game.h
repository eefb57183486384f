#pragma once
// The plain gate of the title scene: a button that enters the game with no sign-in.
#include "engine/ui/button.h"

class 进入游戏 : public engine::Button {
  public:
    explicit 进入游戏(std::string name = "进入游戏");

    // Entering the game, the same from every gate: switch to the home scene, load the
    // save, load the achievement progress, rebuild the warehouse index. Ignored while a
    // scene switch runs, so a second tap does nothing.
    static void 进游戏();
};
