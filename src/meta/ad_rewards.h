#pragma once
// What a watched advertisement pays: the fixed reward a rewarded-video button names, the
// smaller reward of a second viewing offered at once, and the milestones of the thank-you
// panel "感谢面板" for the number of advertisements watched.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "meta/reward_tables.h"

namespace engine {
class Text;
}

namespace 广告奖励发放 {

// The fixed rewards name one food the content must hold; a problem when it does not.
加载问题列表 检查奖励内容(const 定义库& 定义);

// The reward of a completed viewing; saves the game.
void 发放固定奖励(int 奖励编号);
void 发放再看奖励(int 奖励编号);

}  // namespace 广告奖励发放

// A rewarded-video button. Its reward number is the number its element name ends with
// ("奖励广告按钮0" pays number 0); its panel loading an advertisement each time it shows.
class 奖励广告面板脚本 : public engine::Button {
  public:
    explicit 奖励广告面板脚本(std::string name = "奖励广告面板脚本");

    int 奖励编号 = 0;

    void 展示广告();

  protected:
    void awake() override;
    void on_enable() override;
};

class 感谢广告面板脚本 : public engine::Widget {
  public:
    explicit 感谢广告面板脚本(std::string name = "感谢广告面板脚本");

    engine::Text* 广告次数 = nullptr;
    std::vector<广告奖励> 广告奖励组;

    void 更新广告次数显示();
    void 领取奖励();
    void 关闭();

  protected:
    void awake() override;
    void on_enable() override;
    // The count changes while the panel shows (a viewing ends over it).
    void update(float dt) override;

  private:
    int 显示的次数_ = -1;
};
