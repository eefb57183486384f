#pragma once
// One carried item in the battle's item bar: its picture, its name and the uses it has
// left. A tap on the button takes the pill; a tap on the picture opens the item's
// description above the button.
#include <string>

#include "engine/ui/button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct 物品实例;

class 物品使用按钮逻辑 : public engine::Button {
  public:
    explicit 物品使用按钮逻辑(std::string name = "物品使用按钮");

    物品实例* 物品 = nullptr;
    engine::Text* 物品名称 = nullptr;
    engine::Text* 剩余次数 = nullptr;
    engine::Image* 物品图标 = nullptr;
    std::string 描述框 = "ui/inventory/item_description.json";

    void 初始化(物品实例& 物品);
    // The pill is taken through the bar, which then rebuilds (a used-up pill leaves it).
    void 使用物品();
    void 显示描述框();

  protected:
    void awake() override;

  private:
    void 绑定元素();
};
