#pragma once
// The detail box of a revealed item, opened by a tap in a grid: its name with its realm,
// its coloured quality, its uses, its value and its description. The drag controller
// creates it, places it beside the icon and removes it on the next press outside it.
#include <string>

#include "engine/ui/image.h"

namespace engine {
class Text;
}
struct 物品实例;

class 物品简介框逻辑 : public engine::Image {
  public:
    explicit 物品简介框逻辑(std::string name = "物品简介框逻辑");

    物品实例* 物品 = nullptr;
    engine::Text* 物品名称 = nullptr;
    engine::Text* 物品品质 = nullptr;
    engine::Text* 物品次数 = nullptr;
    engine::Text* 物品价值 = nullptr;
    engine::Text* 物品描述 = nullptr;

    void 初始化(物品实例& 物品);

  private:
    void 绑定元素();
};
