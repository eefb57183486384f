#pragma once
// A plain text box about an item definition: the guild's goods, a recipe's materials and
// the battle's item buttons open one beside what was tapped. Under the description a line
// says what the item is for. The next press outside it
// removes it; a press on the box keeps it.
#include <string>

#include "engine/math.h"
#include "engine/ui/image.h"

namespace engine {
class Text;
}
struct 物品数据;

class 物品描述框 : public engine::Image {
  public:
    explicit 物品描述框(std::string name = "物品描述框");

    const 物品数据* wp = nullptr;
    engine::Text* 名称 = nullptr;  // the quality-coloured name
    engine::Text* 描述 = nullptr;
    engine::Text* 用途 = nullptr;  // what the item is for, since the description is flavour

    // "用途：…": what using, equipping or keeping the item does, by its kind.
    static std::string 用途说明(const 物品数据& 定义);

    void 初始化(const 物品数据& 定义);
    // Puts the box's centre on a screen point moved 偏移 layout units.
    void 放在(engine::Vec2 屏幕点, engine::Vec2 偏移);

    // A box from the layout under the parent, filled with the definition; nullptr (logged)
    // when the layout cannot be made.
    static 物品描述框* 创建(const std::string& 布局, engine::Widget& 父, const 物品数据& 定义);

  protected:
    void update(float dt) override;

  private:
    void 绑定元素();
};
