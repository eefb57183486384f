#pragma once
// The achievements panel "成就面板": one slot per achievement, claimable ones first, and
// the count of completed ones. Each time it shows, the attribute achievements are
// refreshed from the player's figures.
#include <vector>

#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct 成就;

class 成就格子脚本 : public engine::Widget {
  public:
    explicit 成就格子脚本(std::string name = "成就格子脚本");

    engine::Text* 成就名称 = nullptr;
    engine::Text* 成就内容 = nullptr;
    engine::Text* 成就奖励 = nullptr;
    engine::Text* 奖励按钮文本 = nullptr;
    engine::Image* 成就颜色 = nullptr;
    engine::Button* 奖励按钮 = nullptr;
    engine::Widget* 已达成图片 = nullptr;
    int 成就ID = 0;

    void 初始化(const 成就& 数据);
    void 领取奖励();

  protected:
    void awake() override;

  private:
    void 绑定();
};

class 成就面板逻辑 : public engine::Widget {
  public:
    explicit 成就面板逻辑(std::string name = "成就面板逻辑");

    std::vector<成就格子脚本*> 格子组;
    engine::Widget* fwt = nullptr;  // the slots' parent
    engine::Text* 已完成文本 = nullptr;

    void 刷新();
    void 关闭面板();

  protected:
    void awake() override;
    void on_enable() override;
};
