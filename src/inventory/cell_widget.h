#pragma once
// The square background of one grid cell. The drag controller finds the cell under the
// finger by its tag "背包格子" and reads where it is from 宽 (its column) and 高 (its row).
#include <string>

#include "engine/ui/image.h"

class 格子 : public engine::Image {
  public:
    explicit 格子(std::string name = "格子") : Image(std::move(name)) { set_tag("背包格子"); }

    int 宽 = 0;  // column
    int 高 = 0;  // row
};
