#pragma once
// The detail box of a revealed item, opened by a tap in a grid: its name with its realm,
// its coloured quality, its uses, its value and its description, and the buttons that fit
// the scene: at home sell, use (when the item may be used at home) and, for a treasure,
// the treasure panel; in a run use (when the item may be used there); and everywhere the
// lock, which keeps the item from sale, discarding and crafting. A technique tablet or a
// treasure also shows what is equipped of its kind beside the box (装备对照). Selling a valuable
// asks first over the storage screen. The drag controller creates it, places it beside the icon and
// removes it on the next press outside it; each button closes it.
#include <string>

#include "engine/ui/image.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
struct 物品实例;
class 容器类;

class 物品简介框逻辑 : public engine::Image {
  public:
    explicit 物品简介框逻辑(std::string name = "物品简介框逻辑");

    物品实例* 物品 = nullptr;
    engine::Text* 物品名称 = nullptr;
    engine::Text* 物品品质 = nullptr;
    engine::Text* 物品次数 = nullptr;
    engine::Text* 物品价值 = nullptr;
    engine::Text* 物品描述 = nullptr;
    engine::Button* 使用按钮 = nullptr;
    engine::Button* 卖出按钮 = nullptr;
    engine::Button* 法宝按钮 = nullptr;
    engine::Button* 锁定按钮 = nullptr;
    engine::Text* 锁定文字 = nullptr;

    void 初始化(物品实例& 物品);
    void 使用();
    void 卖出();
    void 打开法宝属性面板();
    // "锁定" / "解锁": the box stays open to show the change.
    void 切换锁定();

    static constexpr float 对照间距 = 8;  // between the box and its comparison

  protected:
    void update(float dt) override;

  private:
    void 绑定元素();

    engine::Widget* 次数标签_ = nullptr;  // hidden with the count it labels
    engine::Widget* 对照框_ = nullptr;    // what is equipped of its kind (装备对照)
    engine::Text* 对照文字_ = nullptr;
    // The grid the item lies in: the drag controller's current grid.
    容器类* 所在容器() const;
    void 关闭();
};
