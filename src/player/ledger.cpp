#include "player/ledger.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/toast_sink.h"
#include "player/player_state.h"

namespace {

constexpr std::array<std::string_view, 账目数> 名称表{
    "出售",     "批量出售",   "商会购买",   "商会丹食", "商会抽奖", "抽奖退还", "自动购买",
    "补齐材料", "法宝精炼",   "容器升级",   "炼制",     "突破",     "事件代价", "事件奖励",
    "广告奖励", "里程碑奖励", "兑换码奖励", "成就奖励", "按名改变"};
static_assert(!名称表.back().empty(), "a name for every use");

}  // namespace

std::string_view 账目名称(账目 目) {
    return 名称表[static_cast<std::size_t>(目)];
}

namespace {
int 饱和(std::int64_t 值) {
    return static_cast<int>(std::clamp<std::int64_t>(值, INT_MIN, INT_MAX));
}
}  // namespace

int 饱和相加(int a, int b) {
    return 饱和(std::int64_t{a} + b);
}

int 饱和相乘(int a, int b) {
    return 饱和(std::int64_t{a} * b);
}

bool 账本::付得起(const 账单& 单) const {
    if (std::int64_t{玩家_.灵石} + 单.收支 < 0 && 单.收支 < 0) {
        提示::显示(单.灵石不足提示);
        return false;
    }
    if (!单.入库.empty() && !静态工具::仓库放得下(玩家_, 单.入库, 单.入库范围)) {
        提示::显示(单.放不下提示);
        return false;
    }
    return true;
}

bool 账本::办理(账单 单) {
    if (!付得起(单)) return false;
    const int 之前 = 玩家_.灵石;
    玩家_.灵石 = 饱和相加(玩家_.灵石, 单.收支);
    玩家_.属性点 = 饱和相加(玩家_.属性点, 单.天命点);
    for (const std::string& 文本 : 单.提示)
        提示::显示(文本);
    for (const 物品数据* 物品 : 单.入库)
        静态工具::放入仓库(*物品);
    for (const std::string& 文本 : 单.后提示)
        提示::显示(文本);
    std::vector<const 物品实例*> 交出;
    for (const auto& 物品 : 单.交出)
        交出.push_back(物品.get());
    记入(单.目, 玩家_.灵石 - 之前, std::move(交出), std::move(单.入库));
    return true;
}

bool 账本::办理(std::vector<账单> 单组) {
    if (单组.empty()) return true;
    账单 合计{.灵石不足提示 = 单组.front().灵石不足提示, .放不下提示 = 单组.front().放不下提示};
    for (const 账单& 单 : 单组) {
        合计.收支 = 饱和相加(合计.收支, 单.收支);
        合计.入库.insert(合计.入库.end(), 单.入库.begin(), 单.入库.end());
        if (单.入库范围 == 静态工具::仓库范围::在用仓库) 合计.入库范围 = 单.入库范围;
    }
    if (!付得起(合计)) return false;
    for (账单& 单 : 单组)
        办理(std::move(单));
    return true;
}

void 账本::改变属性(std::string_view 属性, int 值, 账目 目) {
    if (属性 != "灵石") {
        玩家_.改变属性(属性, 值);
        return;
    }
    const int 之前 = 玩家_.灵石;
    玩家_.灵石 = 饱和相加(玩家_.灵石, 值);
    记入(目, 玩家_.灵石 - 之前, {}, {});
}

账本::旁观者 账本::设置旁观者(旁观者 新旁观者) {
    return std::exchange(旁观者_, std::move(新旁观者));
}

void 账本::记入(账目 目, int 灵石变动, std::vector<const 物品实例*> 交出,
                std::vector<const 物品数据*> 入库) {
    欠存档_ = true;
    累计_[static_cast<std::size_t>(目)] += 灵石变动;
    if (旁观者_) 旁观者_({目, 灵石变动, std::move(交出), std::move(入库)});
}
