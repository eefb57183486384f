#pragma once
// The redeem-code field "兑换码面板": a code typed in pays its authored reward once per save.
// Only the codes' digests are shipped and stored; a code is used up only when it paid.
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "meta/reward_tables.h"

namespace engine {
class InputField;
}

class 兑换码脚本 : public engine::Widget {
  public:
    explicit 兑换码脚本(std::string name = "兑换码脚本");

    std::vector<::兑换奖励> 兑换码奖励;
    engine::InputField* 兑换码输入框 = nullptr;

    void 兑换奖励();

    // The code without the blanks around it (ASCII and the full-width space).
    static std::string 去除首尾空白(const std::string& 文本);

  protected:
    void awake() override;
};
