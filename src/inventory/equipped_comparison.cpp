#include "inventory/equipped_comparison.h"

#include <algorithm>

#include "data/item_definition.h"
#include "data/static_tools.h"
#include "data/technique_definition.h"
#include "data/technique_instance.h"
#include "player/player_state.h"

namespace {

std::string 阶(const 功法实例& 功法) {
    return std::to_string(功法.等级 + 1) + "阶";
}

std::string 玉简对照(const 玩家数据& 玩家, const 功法数据& 功法) {
    std::string 文本;
    const auto 习得 = std::ranges::find_if(
        玩家.已习得功法, [&](const auto& g) { return g && g->功法数据 == &功法; });
    if (习得 != 玩家.已习得功法.end()) 文本 = "已习得此法，" + 阶(**习得) + "\n";
    const bool 术法 = 功法.是术法();
    const 功法列表& 已装配 = 术法 ? 玩家.已装配术法 : 玩家.已装配功法;
    文本 += 术法 ? "已装配的术法：" : "已装配的功法：";
    if (已装配.empty()) return 文本 + "无";
    for (const auto& g : 已装配)
        if (g && g->功法数据) 文本 += "\n" + g->功法数据->名称 + " " + 阶(*g);
    return 文本;
}

// The treasure's bonus at its tier, "无加成" when its record has none there.
std::string 加成(const 物品实例& 宝) {
    const auto* 法宝 = dynamic_cast<const 法宝数据*>(宝.数据);
    const auto 档 = static_cast<std::size_t>(宝.境界 - 1);
    if (!法宝 || 宝.境界 < 1 || 档 >= 法宝->附加属性.size() || 法宝->附加属性[档].属性.empty())
        return "无加成";
    const 食物Buff& b = 法宝->附加属性[档];
    return b.属性 + (b.数值 >= 0 ? "+" : "") + std::to_string(b.数值);
}

std::string 法宝对照(const 玩家数据& 玩家, const 物品实例& 宝) {
    std::string 文本 = "此宝：" + 加成(宝) + "\n法宝袋中：";
    bool 有 = false;
    for (const auto& 带着 : 玩家.玩家法宝袋) {
        if (!带着 || 带着.get() == &宝 || !带着->数据) continue;
        文本 += "\n" + 带着->数据->物品名 + " " + 加成(*带着);
        有 = true;
    }
    return 有 ? 文本 : 文本 + "无";
}

}  // namespace

std::string 装备对照(const 玩家数据& 玩家, const 物品实例& 物品) {
    if (const auto* 玉简 = dynamic_cast<const 功法玉简*>(物品.数据); 玉简 && 玉简->功法)
        return 玉简对照(玩家, *玉简->功法);
    if (dynamic_cast<const 法宝数据*>(物品.数据)) return 法宝对照(玩家, 物品);
    return {};
}
