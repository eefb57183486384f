#pragma once
// The technique loadout panel "功法面板": the learned techniques and spells, the equipped
// core techniques and spells with their slot counters, and the selected one's details and
// insight progress, with the equip button and the hold-to-infuse button.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class 玩家数据;
struct 功法实例;
class 功法列表按钮格子逻辑;
class 真意灌注功法;

class 功法装配面板逻辑 : public engine::Widget {
  public:
    explicit 功法装配面板逻辑(std::string name = "功法装配面板逻辑");

    engine::Text* 描述 = nullptr;
    engine::Text* 名称 = nullptr;
    engine::Text* 等阶 = nullptr;
    engine::Text* 已装配功法 = nullptr;
    engine::Text* 已装配术法 = nullptr;
    engine::Text* 剩余真意值 = nullptr;
    engine::Text* 所需真意值 = nullptr;
    engine::Image* 真意条 = nullptr;
    std::shared_ptr<功法实例> 当前功法;
    engine::Widget* 功法列表 = nullptr;
    engine::Widget* 未习得提示 = nullptr;  // where to get techniques, while none is learned
    engine::Widget* 装配核心功法列表 = nullptr;
    engine::Widget* 装配术法列表 = nullptr;
    std::vector<功法列表按钮格子逻辑*> 功法按钮格子组;
    std::vector<功法列表按钮格子逻辑*> 装配功法格子组;
    真意灌注功法* 灌注按钮 = nullptr;

    void 刷新功法列表();
    void 刷新装配列表();
    void 装配当前功法();
    void 刷新文本();

  protected:
    void awake() override;
    void on_enable() override;
    void update(float dt) override;

  private:
    功法列表按钮格子逻辑& 新格子(engine::Widget& 父, std::shared_ptr<功法实例> gf, bool 可卸载);
};

// The detail text of a technique at its level: a spell's own description; for a core
// technique its power and shield, its extra attributes and its passive buffs.
std::string 功法详情(const 功法实例& 功法);
