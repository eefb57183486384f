#include "player/codex.h"

#include <algorithm>

#include "data/item_definition.h"
#include "player/player_state.h"
#include "player/record_date.h"

namespace {

// The entry of 表 (a codex, const or not), or nullptr.
template <class 表>
auto 找(表& 图鉴, std::string_view 类别, std::string_view 名称) -> decltype(&图鉴.front()) {
    const auto 位置 = std::ranges::find_if(
        图鉴, [&](const 图鉴条目& e) { return e.类别 == 类别 && e.名称 == 名称; });
    return 位置 == 图鉴.end() ? nullptr : &*位置;
}

}  // namespace

void 记入图鉴(图鉴表& 图鉴, std::string_view 类别, std::string_view 名称, std::string_view 来处,
              int 次数) {
    if (名称.empty()) return;
    图鉴条目* 条目 = 找(图鉴, 类别, 名称);
    if (!条目) {
        图鉴.push_back({std::string(类别), std::string(名称), 0, 记事日期(), {}});
        条目 = &图鉴.back();
    }
    条目->次数 += 次数;
    if (!来处.empty() && 条目->来处.size() < 图鉴来处上限 &&
        std::ranges::find(条目->来处, 来处) == 条目->来处.end())
        条目->来处.emplace_back(来处);
}

const 图鉴条目* 查阅图鉴(const 图鉴表& 图鉴, std::string_view 类别, std::string_view 名称) {
    return 找(图鉴, 类别, 名称);
}

void 记下所见物品(玩家数据& 玩家, const 物品数据& 物品, std::string_view 来处) {
    if (!玩家.当前副本) return;
    const std::string 地点 = 玩家.当前副本->幻境名称() + " · " + std::string(来处);
    记入图鉴(玩家.图鉴, 图鉴物品, 物品.物品名, 地点);
    if (const auto* 玉简 = dynamic_cast<const 功法玉简*>(&物品); 玉简 && 玉简->功法)
        记入图鉴(玩家.图鉴, 图鉴功法, 玉简->功法->名称, 地点);
}

void 记下所遇敌人(玩家数据& 玩家, std::string_view 敌人, bool 击败) {
    if (玩家.当前副本) 记入图鉴(玩家.图鉴, 图鉴敌人, 敌人, 玩家.当前副本->幻境名称(), 击败 ? 1 : 0);
}
