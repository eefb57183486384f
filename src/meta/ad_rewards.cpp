#include "meta/ad_rewards.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "data/content_table.h"
#include "data/definition_store.h"
#include "data/item_definition.h"
#include "data/item_registry.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/ui/text.h"
#include "meta/ad_bootstrap.h"
#include "player/player_state.h"
#include "player/reincarnation_panel.h"
#include "player/run_history.h"
#include "player/save_system.h"
#include "run/run_controller.h"
#include "shell/scene_ids.h"
#include "shell/scene_switcher.h"
#include "shell/ui_manager.h"

namespace {

// The food of reward number 1 is a rule of the viewings, not a content choice.
constexpr std::string_view 奖励食物 = "红烧肉";

// The number an element name ends with, or 0.
int 名称尾数(const std::string& 名称) {
    // Walks back over the trailing digits, so "奖励广告按钮12" stops in front of "12" and gives 12. The
    // cast matters because the bytes of a Chinese name can be negative as char, which isdigit does
    // not accept.
    std::size_t 起 = 名称.size();
    while (起 > 0 && std::isdigit(static_cast<unsigned char>(名称[起 - 1])))
        --起;
    return 起 < 名称.size() ? std::stoi(名称.substr(起)) : 0;
}

// Only the reincarnation panel has spent points to give back.
void 重置转世加点() {
    auto* 管理器 = UI管理器::_instance();
    // The cast gives null when another kind of panel is open, and then nothing is reset and no
    // toast appears.
    auto* 面板 = 管理器 ? dynamic_cast<转世面板逻辑*>(管理器->当前面板) : nullptr;
    if (!面板 || !面板->推演()) return;
    面板->重置所有加点();
    提示::显示("天命点已重置");
}

// Leaves the realm at once with everything carried; with no run there is nothing to leave.
void 立即撤离(玩家数据& 玩家) {
    auto* 副本 = 地图管理器::Instance();
    if (!副本 || 副本->已结算) return;
    副本->返回洞府(玩家.本轮收获(), 立即撤离结局, true);
    if (auto* 切换 = 场景切换管理器::Instance()) 切换->切换场景(场景编号::洞府);
    玩家.当前气血 = 玩家.气血上限;
    玩家.当前法力 = 玩家.法力上限;
    玩家.当前神识 = 玩家.神识上限;
}

}  // namespace

namespace 广告奖励发放 {

加载问题列表 检查奖励内容(const 定义库& 定义) {
    if (定义.查找<食物数据>(奖励食物)) return {};
    return {{"items", {}, {}, "找不到广告奖励的食物 \"" + std::string(奖励食物) + "\""}};
}

// The amounts are rules of the viewings, each quoted in its toast; only the thank-you
// panel's milestones and the redeem codes are content.
void 发放固定奖励(int 奖励编号) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    玩家->观看广告次数 += 1;
    提示::显示("观看完整广告次数+1");
    switch (奖励编号) {
        case 0:
            玩家->总账.办理({.目 = 账目::广告奖励, .收支 = 500, .提示 = {"灵石+500"}});
            break;
        case 1:
            if (auto* 食物 =
                    dynamic_cast<const 食物数据*>(物品数据管理器::实例().获取物品数据(奖励食物))) {
                玩家->食物BUFF = 食物;
                提示::显示("获得食物BUFF！");
            }
            break;
        case 2:
            重置转世加点();
            break;
        case 3:
            玩家->真意值 += 5000;
            提示::显示("真意值+5000");
            break;
        case 4:
            // Onto the stored pool: the shown remainder is recomputed from it.
            玩家->属性点 += 10;
            玩家->剩余属性点 += 10;
            提示::显示("天命点+10");
            break;
        case 5:
            立即撤离(*玩家);
            break;
        default:
            break;
    }
    存档系统::保存游戏();
}

// The second viewing's smaller amounts are rules too, quoted in their toasts.
void 发放再看奖励(int 奖励编号) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    玩家->观看广告次数 += 1;
    提示::显示("观看完整广告次数+1");
    if (奖励编号 == 0)
        玩家->总账.办理({.目 = 账目::广告奖励, .收支 = 500, .提示 = {"观看完整广告奖励500灵石"}});
    else if (奖励编号 == 1)
        玩家->总账.办理({.目 = 账目::广告奖励, .收支 = 5000, .提示 = {"观看完整广告奖励5000灵石"}});
}

}  // namespace 广告奖励发放

奖励广告面板脚本::奖励广告面板脚本(std::string name) : Button(std::move(name)) {}

void 奖励广告面板脚本::awake() {
    Button::awake();
    // The number is read once from the element name, so the name has to be final before awake
    // runs.
    奖励编号 = 名称尾数(this->name());
    on_click.add_listener([this] { 展示广告(); });
}

void 奖励广告面板脚本::on_enable() {
    Button::on_enable();
    if (auto* 服务 = Example::Instance()) 服务->LoadReward();
}

void 奖励广告面板脚本::展示广告() {
    auto* 服务 = Example::Instance();
    if (!服务) return;
    // The number must be set before the showing, because the reward listener reads it from the
    // service when the viewing is rewarded.
    服务->奖励编号数 = 奖励编号;
    服务->ShowReward();
}

感谢广告面板脚本::感谢广告面板脚本(std::string name) : Widget(std::move(name)) {}

void 感谢广告面板脚本::awake() {
    广告次数 = bind<engine::Text>("广告次数");
    广告奖励组 = 依定义内容表<广告奖励表>::实例().列表;
    bind<engine::Button>("领取按钮")->on_click.add_listener([this] { 领取奖励(); });
}

void 感谢广告面板脚本::on_enable() {
    更新广告次数显示();
}

void 感谢广告面板脚本::update(float) {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    // The displayed count starts at -1, which differs from a count of 0, so the text is also set
    // for a player who has watched nothing.
    if (玩家 && 玩家->观看广告次数 != 显示的次数_) 更新广告次数显示();
}

void 感谢广告面板脚本::更新广告次数显示() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!广告次数 || !玩家) return;
    显示的次数_ = 玩家->观看广告次数;
    广告次数->set_text(engine::format("当前累积广告次数：{0}次", 显示的次数_));
}

void 感谢广告面板脚本::领取奖励() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    const int 当前 = 玩家->观看广告次数, 上次 = 玩家->最后领取的广告次数;
    std::vector<const 广告奖励*> 可领;
    for (const 广告奖励& 奖励 : 广告奖励组)
        if (奖励.广告次数 > 上次 && 奖励.广告次数 <= 当前) 可领.push_back(&奖励);
    if (可领.empty()) {
        提示::显示("当前没有可领取的奖励");
        return;
    }
    std::stable_sort(可领.begin(), 可领.end(), [](const 广告奖励* a, const 广告奖励* b) {
        return a->广告次数 < b->广告次数;
    });
    // Claimed together or not at all: a claim that cannot be paid whole stays for later.
    std::vector<账单> 账单组;
    for (const 广告奖励* 奖励 : 可领)
        账单组.push_back(应付(*奖励));
    if (!玩家->总账.办理(std::move(账单组))) return;
    玩家->最后领取的广告次数 = 可领.back()->广告次数;
    存档系统::保存游戏();
    更新广告次数显示();
    提示::显示(engine::format("成功领取{0}个奖励！", static_cast<int>(可领.size())));
}

void 感谢广告面板脚本::关闭() {
    if (auto* 管理器 = UI管理器::_instance()) 管理器->关闭面板();
}
