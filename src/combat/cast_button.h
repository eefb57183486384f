#pragma once
// The button of one of the player's spells on the battle screen: its name, icon, mana
// cost and power. While the spell cools down its icon refills from the bottom as the turns
// pass and shows the turns left, so it never looks ready before it is. A tap tries to cast
// it.
#include <memory>

#include "engine/ui/button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct 功法实例;

class 施法按钮逻辑 : public engine::Button {
  public:
    explicit 施法按钮逻辑(std::string name = "施法按钮");

    std::shared_ptr<功法实例> 术法;
    engine::Text* 术法名称 = nullptr;
    engine::Text* 术法消耗 = nullptr;
    engine::Text* 术法威力 = nullptr;
    engine::Image* 术法图例 = nullptr;
    engine::Image* 冷却 = nullptr;
    engine::Text* 冷却回合 = nullptr;  // "N回合" over the icon while it cools, else empty
    engine::Text* 按键提示 = nullptr;  // the key that casts it, in the corner

    void 设置按键提示(const std::string& 键);

    void 初始化(std::shared_ptr<功法实例> 绑定);
    void 点击();

  protected:
    void update(float dt) override;

  private:
    void 显示冷却();
};
