#pragma once
// The treasure panel "法宝面板" inside the container panel: a treasure's picture, name,
// cast figures, durability, bonus and description, and the refine or upgrade button with
// what it costs, and the recharge button. While it shows, dragging in the grids is off.
// The rules are in treasure_refinement.h.
#include <string>

#include "inventory/treasure_view.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct 物品实例;
struct 法宝数据;

class 法宝属性面板 : public 法宝面板接口 {
  public:
    explicit 法宝属性面板(std::string name = "法宝属性面板");

    engine::Widget* 精炼按钮 = nullptr;
    engine::Widget* 升炼按钮 = nullptr;
    物品实例* 法宝 = nullptr;
    const 法宝数据* 数据 = nullptr;
    engine::Image* 法宝图 = nullptr;
    engine::Text* 法宝名称 = nullptr;
    engine::Text* 法宝效果 = nullptr;
    engine::Text* 施法速度 = nullptr;
    engine::Text* 施法威力 = nullptr;
    engine::Text* 附加属性 = nullptr;
    engine::Text* 耐久 = nullptr;
    engine::Text* 升级描述 = nullptr;

    void 初始化(物品实例& 法宝) override;
    void 精炼();
    void 升炼();
    void 充灵();
    void 关闭();

  protected:
    void awake() override;
    void on_enable() override;
    void on_disable() override;

  private:
    // Redraws the grids the treasure lies in and fills the panel again.
    void 刷新();
};
