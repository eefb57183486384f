#include "combat/auto_battle.h"

#include <algorithm>

#include "combat/battle_manager.h"
#include "combat/battle_pills.h"
#include "combat/combatant.h"
#include "combat/per_level.h"
#include "data/item_definition.h"
#include "data/technique_definition.h"
#include "player/player_state.h"

namespace 自动战斗 {

int 规范倍速(int 倍速) {
    return std::ranges::find(倍速档, 倍速) != std::end(倍速档) ? 倍速 : 1;
}

int 下一服药档(int 当前) {
    const auto* 位置 = std::ranges::find(服药档, 当前);
    if (位置 == std::end(服药档) || ++位置 == std::end(服药档)) return 服药档[0];
    return *位置;
}

功法实例* 挑选术法(const 战斗人物属性& 玩家) {
    功法实例* 最强 = nullptr;
    int 最强威力 = -1;
    for (const auto& 术法 : 玩家.已装配术法) {
        if (!术法 || !术法->功法数据 || 术法->剩余冷却回合 > 0 || !玩家.施法检测(*术法)) continue;
        if (术法->功法数据->类型 == 功法类型::辅助) return 术法.get();
        const int 威力 = 按等级取值(术法->功法数据->施法威力, 术法->等级);
        if (术法->功法数据->类型 == 功法类型::攻击 && 威力 > 最强威力) {
            最强 = 术法.get();
            最强威力 = 威力;
        }
    }
    return 最强;
}

物品实例* 挑选丹药(const 玩家数据& 玩家, const 战斗人物属性& 战斗者) {
    const int 阈值 = 玩家.自动服药气血;
    if (阈值 <= 0 || static_cast<long long>(战斗者.当前气血) * 100 >=
                         static_cast<long long>(战斗者.气血上限) * 阈值)
        return nullptr;
    for (const auto& 物品 : 玩家.玩家背包) {
        const auto* 丹 = dynamic_cast<const 丹药数据*>(物品->数据);
        if (丹 && 战斗丹药::可服用(*丹) && 丹->影响属性 == "当前气血" && 丹->丹毒 <= 玩家.丹毒上限)
            return 物品.get();
    }
    return nullptr;
}

void 出手(战斗管理器& 管理器) {
    if (!管理器.玩家能否施法 || !管理器.玩家属性) return;
    战斗人物属性& 战斗者 = *管理器.玩家属性;
    if (玩家数据* 玩家 = 玩家数据::Instance()) {
        if (物品实例* 丹 = 挑选丹药(*玩家, 战斗者)) {
            // The item bar's entries may show the pill: it is rebuilt when shown again.
            管理器.物品栏显示中 = false;
            战斗丹药::服用(*玩家, 战斗者, *丹);
        }
    }
    if (功法实例* 术法 = 挑选术法(战斗者))
        管理器.玩家施法(*术法);
    else
        管理器.跳过();
}

}  // namespace 自动战斗
