#pragma once
// The crafting panel "制造面板": the discipline selector, its level and experience, the
// known recipes of the discipline (green while makeable), and the selected recipe's
// product, formula and material cells (have/need, yellow while short), with the craft,
// one-tap completion and automatic-buying controls. The rules are in crafting.h.
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "player/skill_infusion.h"

namespace engine {
class Button;
class Dropdown;
class ScrollView;
class Text;
class Toggle;
}  // namespace engine
struct 配方数据;
struct 物品数据;
class 制造面板逻辑;

// One known recipe: the product's picture and name; a tap selects it.
class 配方按钮 : public engine::Image {
  public:
    explicit 配方按钮(std::string name = "配方按钮");

    const 配方数据* 配方 = nullptr;
    制造面板逻辑* 面板 = nullptr;
    engine::Image* 背景 = this;
    engine::Image* 图标 = nullptr;
    engine::Text* 物品名称 = nullptr;

    void 初始化(const 配方数据& 配方, 制造面板逻辑& 面板);
    void 点击();

  protected:
    void update(float dt) override;
    void on_pointer_click(engine::PointerEvent&) override { 点击(); }
};

// One material of the selected recipe: picture on the quality colour and "have/need";
// a tap opens the material's description box.
class 材料格子逻辑 : public engine::Widget {
  public:
    explicit 材料格子逻辑(std::string name = "材料格子逻辑");

    engine::Image* 背景色图 = nullptr;
    engine::Image* 物品图标 = nullptr;
    engine::Text* 材料数量 = nullptr;
    int 需要材料数 = 0;
    const ::物品数据* 物品数据 = nullptr;
    std::string 简介框 = "ui/inventory/item_description.json";

    void 初始化(const ::物品数据& 定义, int 数量);
    void 点击显示简介框();

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void 绑定元素();
};

class 制造面板逻辑 : public engine::Widget, public 技艺灌注面板 {
  public:
    explicit 制造面板逻辑(std::string name = "制造面板逻辑");

    int 制造类型 = 0;
    const 配方数据* 当前配方 = nullptr;
    std::string 配方格子预制体 = "ui/panels/recipe_button.json";
    std::string 材料格子预制体 = "ui/panels/material_cell.json";
    engine::Widget* 父物体 = nullptr;
    engine::ScrollView* 配方滚动 = nullptr;
    engine::Widget* 无配方提示 =
        nullptr;  // where recipes come from, while none of the craft is known
    engine::Widget* 材料父物体 = nullptr;
    engine::Button* 制造按钮 = nullptr;
    engine::Button* 补齐按钮 = nullptr;
    engine::Toggle* 自动购买按钮 = nullptr;
    std::vector<配方按钮*> 格子组;
    std::vector<材料格子逻辑*> 材料格子组;
    bool 是否正在切换配方 = false;
    engine::Dropdown* 境界Dropdown = nullptr;
    engine::Text* 升级所需 = nullptr;
    engine::Text* 技艺等级 = nullptr;
    engine::Image* 经验条填充 = nullptr;
    engine::Text* 物品描述 = nullptr;
    engine::Text* 配方描述 = nullptr;
    engine::Text* 物品名 = nullptr;
    engine::Text* 所需等级 = nullptr;  // "需炼丹2阶", cinnabar while the player's level is short
    engine::Image* 物品图标 = nullptr;

    void On境界选择变化(int 序号);
    void 刷新配方();
    void 简介显示();
    void UI文本刷新();
    // What its insight-infusion button pours into.
    int 当前制造类型() const override { return 制造类型; }
    void 刷新技艺显示() override { UI文本刷新(); }
    void 点击自动购买(bool 开);
    void 炼制按钮点击();
    void 一键补齐();
    void 关闭();

  protected:
    void awake() override;
    void on_enable() override;
};
