#include "meta/redeem_panel.h"

#include <algorithm>

#include "data/content_table.h"
#include "data/toast_sink.h"
#include "engine/sha256.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "player/player_state.h"
#include "player/save_system.h"

namespace {

// This space takes three bytes in UTF-8, so it has to be matched and skipped as a whole, unlike
// the ASCII blanks.
const std::string 全角空格 = "\u3000";

bool 空白开头(const std::string& s, std::size_t i) {
    if (s.compare(i, 全角空格.size(), 全角空格) == 0) return true;
    return std::string_view(" \t\r\n\v\f").find(s[i]) != std::string_view::npos;
}

}  // namespace

兑换码脚本::兑换码脚本(std::string name) : Widget(std::move(name)) {}

void 兑换码脚本::awake() {
    兑换码输入框 = bind<engine::InputField>("兑换码输入框");
    兑换码奖励 = 依定义内容表<兑换码表>::实例().列表;
    bind<engine::Button>("兑换按钮")->on_click.add_listener([this] { 兑换奖励(); });
}

std::string 兑换码脚本::去除首尾空白(const std::string& 文本) {
    std::size_t 起 = 0, 止 = 文本.size();
    while (起 < 止 && 空白开头(文本, 起))
        起 += 文本.compare(起, 全角空格.size(), 全角空格) == 0 ? 全角空格.size() : 1;
    while (止 > 起) {
        // The length test keeps the comparison from reaching back past 起. For " AB " the first
        // loop moves 起 to 1 and this one moves 止 from 4 to 3, leaving "AB".
        if (止 - 起 >= 全角空格.size() &&
            文本.compare(止 - 全角空格.size(), 全角空格.size(), 全角空格) == 0)
            止 -= 全角空格.size();
        else if (空白开头(文本, 止 - 1))
            --止;
        else
            break;
    }
    return 文本.substr(起, 止 - 起);
}

void 兑换码脚本::兑换奖励() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !兑换码输入框) return;
    if (兑换码输入框->text().empty()) {
        提示::显示("请输入兑换码");
        return;
    }
    const std::string 摘要 = engine::sha256_hex(去除首尾空白(兑换码输入框->text()));
    auto& 已兑换 = 玩家->已兑换码;
    if (std::find(已兑换.begin(), 已兑换.end(), 摘要) != 已兑换.end()) {
        提示::显示("该兑换码已兑换过");
        return;
    }
    auto 位置 = std::find_if(兑换码奖励.begin(), 兑换码奖励.end(),
                             [&](const ::兑换奖励& r) { return r.兑换码摘要 == 摘要; });
    if (位置 == 兑换码奖励.end()) {
        提示::显示("无效的兑换码");
        return;
    }
    // A code that cannot be paid whole is not used up.
    if (!玩家->总账.办理(应付(*位置))) return;
    已兑换.push_back(摘要);
    存档系统::保存游戏();
    兑换码输入框->set_text({});
    提示::显示("兑换成功！");
}
