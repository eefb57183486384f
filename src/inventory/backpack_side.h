#pragma once
// The carried-grids side of the storage panel. The panel's rotation and discard zones show
// only while an item is dragged, and the discard zone is the one the drag controller uses.
#include <string>

#include "engine/ui/widget.h"

class 旋转区域逻辑;
class 丢弃区域逻辑;

class 背包面板逻辑 : public engine::Widget {
  public:
    explicit 背包面板逻辑(std::string name = "背包面板逻辑") : Widget(std::move(name)) {}

    旋转区域逻辑* 旋转按钮 = nullptr;
    丢弃区域逻辑* 丢弃按钮 = nullptr;
    // Covers the title bar under the two zones while they show, so their words are not
    // read through the buttons beneath.
    engine::Widget* 拖拽区底 = nullptr;

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
};
