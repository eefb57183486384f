#pragma once
// A technique in one of the loadout panel's lists: a tap selects it; on the equipped lists
// its unequip button takes it off.
#include <memory>
#include <string>

#include "engine/ui/button.h"

namespace engine {
class Text;
}
struct 功法实例;
class 功法装配面板逻辑;

class 功法列表按钮格子逻辑 : public engine::Button {
  public:
    explicit 功法列表按钮格子逻辑(std::string name = "功法列表按钮格子逻辑");

    std::shared_ptr<功法实例> 功法;
    engine::Text* 名称 = nullptr;
    engine::Text* 等级 = nullptr;
    engine::Button* 卸载按钮 = nullptr;
    功法装配面板逻辑* mb = nullptr;

    void 初始化(std::shared_ptr<功法实例> gf, 功法装配面板逻辑* 面板, bool 可卸载);
    void 点击();
    void 卸载();

  protected:
    void awake() override;

  private:
    void 绑定();
};

// A technique's quality label: "良品", "灵品", "玄品", "绝品" for 1..4, else empty.
std::string 功法品阶名称(int 品阶);
