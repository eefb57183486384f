/*
 * Builds both sides of a battle and plays it through without input. The enemy comes from a
 * template with random spread, the player from fixed base values plus per-level gains. Once the
 * caller has started the battle, the run loop acts for the player when a turn is open, then
 * advances the controller by one frame. Enemy rolls and spell choices share the engine::random
 * stream, so an added or reordered draw shifts those that follow under a fixed seed.
 */
#include "duel_support.h"

#include <algorithm>
#include <memory>

#include "data/enemy_template.h"
#include "data/item_registry.h"
#include "engine/random.h"

namespace {

// Scales by a random factor around 0.9 to 1.1 and truncates, so 9 becomes 8 or 9 and 1 may become
// 0.
int 浮动(int 值) {
    return static_cast<int>(static_cast<float>(值) * (1.0f + engine::random::range(-0.1f, 0.1f)));
}

// Draws up to `数量` distinct techniques of one quality, each at 基础等级 - 1 or 基础等级.
std::vector<const 功法数据*> 按品质抽取(const std::vector<const 功法数据*>& 列表, int 品阶,
                                        int 数量) {
    std::vector<const 功法数据*> 候选;
    for (const 功法数据* 功法 : 列表)
        if (功法 && 功法->品阶 == 品阶) 候选.push_back(功法);
    std::vector<const 功法数据*> 结果;
    // Each pick is erased from the candidates, so a short list yields fewer than asked, and a zero
    // or negative count yields none.
    while (数量-- > 0 && !候选.empty()) {
        const int i = engine::random::range(0, static_cast<int>(候选.size()));
        结果.push_back(候选[static_cast<std::size_t>(i)]);
        候选.erase(候选.begin() + i);
    }
    return 结果;
}

// A base of 0 can draw -1, which is raised to 0 because the level later indexes per-level tables.
int 抽等级(int 基础等级) {
    return std::max(0, engine::random::range(基础等级 - 1, 基础等级 + 1));
}

}  // namespace

void 按模板装备(战斗人物属性& 敌人, const 敌人模板& 模板) {
    敌人.人物名称 = 模板.模板名称;
    if (!模板.头像.empty()) 敌人.人物头像 = 模板.头像.front();
    敌人.护体值 = 0;
    敌人.灵根 = engine::random::range(模板.灵根 - 5, 模板.灵根 + 5);
    敌人.人物等级 = 模板.等级, 敌人.境界 = 模板.境界;
    敌人.气血上限 = 敌人.当前气血 = 浮动(模板.气血上限);
    敌人.法力上限 = 敌人.当前法力 = 浮动(模板.法力上限);
    敌人.神识上限 = 敌人.当前神识 = 浮动(模板.神识上限);
    敌人.体魄 = 浮动(模板.体魄), 敌人.遁速 = 浮动(模板.遁速), 敌人.悟性 = 浮动(模板.悟性);
    敌人.施法消耗 = 浮动(模板.施法消耗), 敌人.施法速度 = 浮动(模板.施法速度);
    敌人.异常抵抗 = 浮动(模板.异常抵抗), 敌人.异常命中 = 浮动(模板.异常命中);
    敌人.施法威力 = 浮动(模板.施法威力);
    敌人.已装配功法.clear(), 敌人.已装配术法.clear(), 敌人.已装配法宝.clear();
    敌人.自有法宝.clear();
    const std::pair<int, int> 功法档[]{{模板.装配紫色功法数量, 模板.紫色功法等级},
                                       {模板.装配金色功法数量, 模板.金色功法等级},
                                       {模板.装配红色功法数量, 模板.红色功法等级}};
    for (int i = 0; i < 3; ++i) {
        // The row index plus 2 is the quality: purple 2, gold 3, red 4. The spell loop below adds
        // 1 because its tiers begin at blue.
        for (const 功法数据* 核心 : 按品质抽取(模板.装配功法, i + 2, 功法档[i].first)) {
            auto 实例 = std::make_shared<功法实例>(核心);
            实例->等级 = 抽等级(功法档[i].second);
            敌人.施法威力 += 核心->施法威力.at(static_cast<std::size_t>(实例->等级));
            敌人.护体值 += 核心->护体值.at(static_cast<std::size_t>(实例->等级));
            for (const auto& 附加 : 核心->附加属性)
                敌人.触发buff效果(附加.属性名称,
                                  附加.属性值.at(static_cast<std::size_t>(实例->等级)));
            敌人.已装配功法.push_back(std::move(实例));
        }
    }
    const std::pair<int, int> 术法档[]{{模板.装配蓝色术法数量, 模板.蓝色术法等级},
                                       {模板.装配紫色术法数量, 模板.紫色术法等级},
                                       {模板.装配金色术法数量, 模板.金色术法等级}};
    for (int i = 0; i < 3; ++i) {
        for (const 功法数据* 术法 : 按品质抽取(模板.装配术法, i + 1, 术法档[i].first)) {
            auto 实例 = std::make_shared<功法实例>(术法);
            实例->等级 = 抽等级(术法档[i].second);
            敌人.已装配术法.push_back(std::move(实例));
        }
    }
    if (模板.装配法宝.empty() || 模板.装配法宝数量 <= 0) return;
    // A pick that exceeds the slot limit is thrown away whole. With 3 slots, two treasures of 2
    // make 4 and force a new attempt; after 100 failures the enemy has no treasures.
    for (int 尝试 = 0; 尝试 < 100; ++尝试) {
        const int n = engine::random::range(1, 模板.装配法宝数量 + 1);
        std::vector<const 法宝数据*> 抽中;
        int 格子 = 0;
        for (int k = 0; k < n && 格子 <= 模板.法宝格子; ++k) {
            抽中.push_back(模板.装配法宝[static_cast<std::size_t>(
                engine::random::range(0, static_cast<int>(模板.装配法宝.size())))]);
            格子 += 抽中.back()->格子;
        }
        if (格子 > 模板.法宝格子) continue;
        for (const 法宝数据* 法宝 : 抽中) {
            auto 物品 = std::make_unique<物品实例>(法宝);
            物品->品阶 = 模板.法宝品质;
            物品->境界 = 模板.境界;
            const auto& 加成 = 法宝->附加属性.at(static_cast<std::size_t>(模板.境界 - 1));
            敌人.改变属性(加成.属性, static_cast<int>(加成.数值));
            // The raw pointer is taken before the move empties 物品; 自有法宝 then keeps the object
            // alive.
            敌人.已装配法宝.push_back(物品.get());
            敌人.自有法宝.push_back(std::move(物品));
        }
        return;
    }
}

void 准备玩家(玩家数据& 玩家, const 玩家配置& 配置) {
    玩家.姓名 = "韩立";
    玩家.等级 = 1, 玩家.境界 = 1;
    玩家.气血上限 = 150, 玩家.法力上限 = 500, 玩家.神识上限 = 5;
    玩家.护体值 = 0, 玩家.丹毒上限 = 10, 玩家.灵根 = 5, 玩家.体魄 = 1;
    玩家.遁速 = 100, 玩家.施法速度 = 100, 玩家.悟性 = 1, 玩家.施法消耗 = 100;
    玩家.异常抵抗 = 12, 玩家.异常命中 = 102, 玩家.施法威力 = 100;
    // The breakthrough gains: {法力, 气血, 遁速与施法速度, 体魄, 异常, 施法威力} by level.
    struct 增益 {
        int 法力, 气血, 速度, 体魄, 异常, 威力;
    };
    const auto 本级 = [](int L) -> 增益 {
        if (L < 10) return {20, 10, 5, 0, 2, 5};
        if (L == 10) return {220, 160, 44, 5, 50, 44};
        if (L < 20) return {50, 50, 10, 0, 5, 10};
        if (L == 20) return {450, 350, 81, 10, 100, 81};
        if (L < 30) return {100, 100, 20, 0, 10, 20};
        if (L == 30) return {700, 500, 153, 15, 100, 153};
        return {200, 200, 30, 0, 30, 30};
    };
    // Each pass adds the gain for leaving level L, so level 5 takes four: mana 500 + 4 * 20 = 580,
    // health 150 + 4 * 10 = 190.
    for (int L = 1; L < 配置.等级; ++L) {
        const 增益 g = 本级(L);
        玩家.法力上限 += g.法力, 玩家.气血上限 += g.气血;
        玩家.遁速 += g.速度, 玩家.施法速度 += g.速度, 玩家.体魄 += g.体魄;
        玩家.异常抵抗 += g.异常, 玩家.异常命中 += g.异常, 玩家.施法威力 += g.威力;
        玩家.丹毒上限 += 1;
        // The comma puts both updates under the condition. Leaving level 10 gives realm 2 and
        // divine sense 10; leaving 20 gives realm 3 and 20.
        if (L % 10 == 0) ++玩家.境界, 玩家.神识上限 += 5 * (L / 10);
    }
    玩家.等级 = 配置.等级;
    玩家.已装配功法.clear(), 玩家.已装配术法.clear(), 玩家.玩家法宝袋.clear();
    auto& 注册表 = 物品数据管理器::实例();
    for (const auto& 名称 : 配置.功法) {
        auto 实例 = std::make_shared<功法实例>(注册表.获取功法数据(名称));
        实例->等级 = 配置.技法等级;
        玩家.已装配功法.push_back(实例);
        玩家.装配功法效果(*实例);
    }
    for (const auto& 名称 : 配置.术法) {
        auto 实例 = std::make_shared<功法实例>(注册表.获取功法数据(名称));
        实例->等级 = 配置.技法等级;
        玩家.已装配术法.push_back(std::move(实例));
    }
    for (const auto& 名称 : 配置.法宝) {
        auto 物品 = std::make_unique<物品实例>(注册表.获取物品数据(名称));
        物品->境界 = 玩家.境界;
        物品->品阶 = 配置.法宝品阶;
        玩家.玩家法宝袋.push_back(std::move(物品));
    }
    // Comes after the techniques are fitted, so the player starts full even if their effects moved
    // the maxima.
    玩家.当前气血 = 玩家.气血上限, 玩家.当前法力 = 玩家.法力上限, 玩家.当前神识 = 玩家.神识上限;
}

void 自动出手(战斗管理器& 管理器) {
    战斗人物属性& 玩家 = *管理器.玩家属性;
    // Works on a copy of the list, so dropping an uncastable spell leaves the loadout intact while
    // the spell instances stay shared.
    auto 候选 = 玩家.已装配术法;
    while (!候选.empty()) {
        const int i = engine::random::range(0, static_cast<int>(候选.size()));
        功法实例& 术法 = *候选[static_cast<std::size_t>(i)];
        if (术法.剩余冷却回合 == 0 && 玩家.施法检测(术法)) {
            管理器.玩家施法(术法);
            return;
        }
        候选.erase(候选.begin() + i);
    }
    管理器.跳过();
}

对决结果 打到结束(战斗管理器& 管理器, float 帧, float 上限) {
    while (!管理器.结束战斗 && 管理器.战斗开始时间 < 上限) {
        if (管理器.玩家能否施法) 自动出手(管理器);
        管理器.run_update(帧);
    }
    return {管理器.结束战斗, 管理器.战斗胜利, 管理器.战斗僵持, 管理器.战斗开始时间};
}
