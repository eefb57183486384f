#pragma once
// A warehouse page button of the storage panel: a click shows page x, and so does
// hovering it while an item is dragged, so the item can be dropped on another page.
#include <string>

#include "engine/ui/button.h"

class 容器面板逻辑;

class 仓库按钮逻辑 : public engine::Button {
  public:
    explicit 仓库按钮逻辑(std::string name = "仓库按钮逻辑");

    容器面板逻辑* mb = nullptr;
    int x = 0;  // the page index 0..5

  protected:
    void on_pointer_enter(engine::PointerEvent& e) override;
};
