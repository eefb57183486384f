#include "economy/warehouse_room.h"

#include <algorithm>
#include <vector>

#include "data/static_tools.h"
#include "player/player_state.h"

namespace {

// A copy of a list for the rehearsal to fill instead of the real one. Unplaced items come
// along: the placement keeps room for them, and so must the rehearsal.
物品列表 占位副本(const 物品列表& 列表) {
    物品列表 副本;
    for (const auto& 物品 : 列表)
        副本.push_back(std::make_unique<物品实例>(*物品));
    return 副本;
}

}  // namespace

bool 仓库放得下(const 玩家数据& 玩家, std::span<const 物品数据* const> 新物品) {
    const std::size_t 在用 =
        std::min(static_cast<std::size_t>(std::max(玩家.仓库等级, 0)) + 1, 玩家.所有仓库.size());
    std::vector<物品列表> 目标;
    for (std::size_t k = 0; k < 在用; ++k)
        目标.push_back(占位副本(*玩家.所有仓库[k]));
    目标.push_back(占位副本(玩家.临时仓库));
    for (const 物品数据* 定义 : 新物品) {
        if (!定义) continue;
        bool 放下 = false;
        for (物品列表& 列表 : 目标) {
            const auto 位置 = 静态工具::仓库检测(列表, *定义);
            if (!位置) continue;
            auto 物品 = std::make_unique<物品实例>(定义);
            物品->起始列 = 位置->起始格.列;
            物品->起始行 = 位置->起始格.行;
            if (位置->旋转) 物品->旋转();
            列表.push_back(std::move(物品));
            放下 = true;
            break;
        }
        if (!放下) return false;
    }
    return true;
}

bool 仓库放得下(const 玩家数据& 玩家, const 物品数据& 新物品, int 数量) {
    const std::vector<const 物品数据*> 列表(static_cast<std::size_t>(std::max(数量, 0)), &新物品);
    return 仓库放得下(玩家, 列表);
}
