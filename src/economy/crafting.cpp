#include "economy/crafting.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/item_definition.h"
#include "data/recipe_definition.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "player/player_state.h"
#include "player/progression.h"
#include "player/warehouse_storage.h"

namespace 制造 {

namespace {

constexpr std::array<const char*, 技艺数> 技艺名{"炼丹", "炼器", "制符", "灵厨", "阵法"};

bool 有效(int 制造类型) {
    return 制造类型 >= 0 && 制造类型 < 技艺数;
}

// Indexes without a check, so callers test 有效 first.
std::string 名(int 制造类型) {
    return 技艺名[static_cast<std::size_t>(制造类型)];
}

}  // namespace

std::optional<技艺状态> 技艺(玩家数据& 玩家, int 制造类型) {
    const 技艺进度 字段 = 技艺字段(玩家, 制造类型);
    if (!字段.等级 || !字段.经验) return std::nullopt;
    return 技艺状态{*字段.等级, *字段.经验};
}

std::string 等级文本(int 制造类型, int 等级) {
    return 有效(制造类型) ? engine::format("{0}{1}阶", 名(制造类型), 等级) : std::string();
}
std::string 满级文本(int 制造类型) {
    return 有效(制造类型) ? 名(制造类型) + "等级已满级" : std::string();
}
std::string 等级不足文本(int 制造类型) {
    return 有效(制造类型) ? 名(制造类型) + "等级不足" : std::string();
}
std::string 经验提示(int 制造类型, int 经验) {
    return 有效(制造类型) ? engine::format("{0}经验+{1}", 名(制造类型), 经验) : std::string();
}

std::optional<技艺显示> 技艺行(玩家数据& 玩家, int 制造类型) {
    const auto 状态 = 技艺(玩家, 制造类型);
    if (!状态) return std::nullopt;
    技艺显示 显示{等级文本(制造类型, 状态->等级), {}, 1.0f};
    // Returns before the cost lookup, leaving the bar at the full 1.0 set above.
    if (状态->等级 >= 技艺最高等级) {
        显示.升级所需 = 满级文本(制造类型);
        return 显示;
    }
    const int 所需 = 玩家.技艺升级所需经验[static_cast<std::size_t>(std::max(状态->等级, 0))];
    // 30 of 120 fills a quarter of the bar; a cost of zero shows it full and avoids the division.
    显示.进度 = 所需 > 0 ? static_cast<float>(状态->经验) / static_cast<float>(所需) : 1.0f;
    显示.升级所需 = engine::format("{0}/{1}", 状态->经验, 所需);
    return 显示;
}

std::string 配方公式(const 配方数据& 配方) {
    std::string 文本;
    // Materials and counts are paired by index, so the shorter list sets how many terms appear.
    const std::size_t n = std::min(配方.所需材料.size(), 配方.配方所需物品数量.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) 文本 += "+";
        const 物品数据* 材料 = 配方.所需材料[i];
        文本 += engine::format("{0}*{1}", 材料 ? 材料->物品名 : std::string(),
                               配方.配方所需物品数量[i]);
    }
    文本 += "=";
    文本 += engine::format("{0}*{1}", 配方.成品 ? 配方.成品->物品名 : std::string(), 配方.成品数量);
    return 文本;
}

std::string 所需等级文本(const 配方数据& 配方) {
    if (!配方.成品 || !有效(配方.配方类型)) return {};
    return "需" + 等级文本(配方.配方类型, 配方.成品->境界);
}

bool 等级够(玩家数据& 玩家, const 配方数据& 配方) {
    const auto 状态 = 技艺(玩家, 配方.配方类型);
    if (!状态 || !配方.成品) return false;
    if (状态->等级 >= 配方.成品->境界) return true;
    提示::显示(等级不足文本(配方.配方类型));
    return false;
}

bool 补齐材料(玩家数据& 玩家, const 配方数据& 配方) {
    return 等级够(玩家, 配方) && 一键补齐材料(玩家, 配方);
}

bool 炼制(玩家数据& 玩家, int 制造类型, const 配方数据& 配方) {
    const auto 状态 = 技艺(玩家, 制造类型);
    if (!状态 || !配方.成品) return false;
    if (状态->等级 < 配方.成品->境界) {
        提示::显示(等级不足文本(制造类型));
        return false;
    }
    if (!能否制作配方(玩家, 配方)) {
        提示::显示("材料不足");
        return false;
    }
    // Checked with the materials still in place: if the products fit now, they fit after.
    if (!静态工具::仓库放得下(玩家, *配方.成品, 配方.成品数量)) {
        提示::显示("仓库已满，无法炼制");
        return false;
    }
    std::optional<物品列表> 材料 = 扣除配方材料(玩家, 配方);
    if (!材料) return false;
    账单 单{.目 = 账目::炼制,
            .入库 = std::vector<const 物品数据*>(
                static_cast<std::size_t>(std::max(配方.成品数量, 0)), 配方.成品),
            .交出 = std::move(*材料)};
    const 技艺进度 字段 = 技艺字段(玩家, 配方.配方类型);
    if (字段.等级 && 字段.经验) {
        const int 收获 = 饱和相乘(配方.成品->价值, 配方.成品数量);
        处理技艺升级(玩家, *字段.经验, *字段.等级, 收获);
        单.提示 = {经验提示(配方.配方类型, 收获)};
    }
    return 玩家.总账.办理(std::move(单));
}

void 设置自动购买(玩家数据& 玩家, const 配方数据& 配方, bool 标记) {
    auto& 列表 = 玩家.自动购买配方;
    // Recipes are compared by address, so the list holds pointers to the caller's objects, which
    // must outlive it.
    const auto 位置 = std::find(列表.begin(), 列表.end(), &配方);
    if (标记 && 位置 == 列表.end()) 列表.push_back(&配方);
    if (!标记 && 位置 != 列表.end()) 列表.erase(位置);
}

std::vector<const 配方数据*> 本类配方(const 玩家数据& 玩家, int 制造类型) {
    std::vector<const 配方数据*> 结果;
    for (const 配方数据* 配方 : 玩家.已解锁配方)
        if (配方 && 配方->配方类型 == 制造类型) 结果.push_back(配方);
    return 结果;
}

void 整理已解锁配方(玩家数据& 玩家) {
    std::stable_sort(
        玩家.已解锁配方.begin(), 玩家.已解锁配方.end(), [](const 配方数据* a, const 配方数据* b) {
            // Pairs compare realm first, so (1, 3) comes before (2, 0). A null recipe or one
            // without a product counts as (0, 0), and ties keep their present order.
            auto 键 = [](const 配方数据* r) {
                return r && r->成品 ? std::pair{r->成品->境界, r->成品->品阶} : std::pair{0, 0};
            };
            return 键(a) < 键(b);
        });
}

}  // namespace 制造
