#pragma once
// The portrait choice of the character panel: one button per portrait; portraits come in
// alternating groups of four on the male and the female background.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace engine {
class Image;
}
class 形象面板逻辑;

class 形象按钮逻辑 : public engine::Button {
  public:
    explicit 形象按钮逻辑(std::string name = "形象按钮逻辑");

    int 编号 = 0;
    engine::Image* lh = nullptr;
    engine::Widget* 男立绘背景 = nullptr;
    engine::Widget* 女立绘背景 = nullptr;
    形象面板逻辑* mb = nullptr;

    void 初始化(int bh, const std::string& lih, 形象面板逻辑* bm);
    void 选择();
    bool 女立绘() const;

  protected:
    void awake() override;

  private:
    void 绑定();
};

class 形象面板逻辑 : public engine::Widget {
  public:
    explicit 形象面板逻辑(std::string name = "形象面板逻辑");

    std::vector<形象按钮逻辑*> 格子组;
    engine::Widget* fwt = nullptr;

    void 显示立绘();

  protected:
    void awake() override;
    void on_enable() override;
};
