#pragma once
// The icon of one item in a grid: this image is the quality-coloured background, the
// child "物品图标" the picture, the child "品质标记" the quality's first character in the
// corner (so quality never rests on colour alone), the child "锁定标记" the player's lock in
// the upper-left corner and the child "toggle" the check box of batch selling, shown only
// while batch mode is on (never on a locked item). Checking it puts the item among the player's
// items to sell; unchecking takes it out.
#include <string>

#include "engine/ui/image.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine
struct 物品实例;

class 物品逻辑 : public engine::Image {
  public:
    explicit 物品逻辑(std::string name = "物品逻辑");

    物品实例* wp = nullptr;             // the item drawn; its list owns it
    engine::Image* 物品图标 = nullptr;  // the picture
    engine::Toggle* toggle = nullptr;   // batch selection
    engine::Text* 品质标记 = nullptr;   // 良, 灵, 珍, 玄 or 绝; empty while unrevealed
    engine::Image* 锁定标记 = nullptr;  // the lock in the upper-left corner

    // Finds the picture and the check box among the children (once).
    void 绑定元素();
    // The icon's click: flips the check box while batch mode is on.
    void 点击();
    // Marks the corner with the quality's character (for a revealed item).
    void 显示品质(int 品阶);
    // Shows or hides the lock. The icon keeps what it was told rather than reading its item
    // each frame: a grid's list may lose the item (crafting takes materials) before the
    // grid is drawn again.
    void 显示锁定(bool 锁定);

  protected:
    void awake() override;
    void update(float dt) override;
    void on_pointer_click(engine::PointerEvent&) override { 点击(); }

  private:
    bool 锁定_ = false;
    void 选择变化(bool 选中);
};
