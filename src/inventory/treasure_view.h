#pragma once
// The treasure panel as the storage panel sees it: a widget made from its layout by name
// over the grids and handed the treasure to show. What the panel does with it (refining,
// upgrading, recharging) is the economy's (economy/treasure_panel.h).
#include <string>

#include "engine/ui/widget.h"

struct 物品实例;

class 法宝面板接口 : public engine::Widget {
  public:
    using engine::Widget::Widget;
    virtual void 初始化(物品实例& 法宝) = 0;
};
