#include "run/map_enemy.h"

#include <algorithm>
#include <initializer_list>

#include "data/enemy_template.h"
#include "data/item_definition.h"
#include "data/technique_definition.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

// The template value within ±10 %, truncated.
int 浮动(int 值) {
    const float u = engine::random::range(-0.1f, 0.1f);
    return static_cast<int>(static_cast<float>(值) * (1.0f + u));
}

// What a technique or treasure adds, by the attribute's name as battles change it.
void 加成(地图敌人& 敌人, const std::string& 属性, int 值) {
    if (!改变修士属性(敌人, 属性, 值, true)) engine::log::warning("未处理的属性变更: " + 属性);
}

// The template's attributes that enter a battle, each within ±10 %; the spirit root
// (shown on the enemy panel, not fought with) within ±5.
void 抽取属性(const 敌人模板& 模板, 地图敌人& 敌人) {
    for (const 属性表::属性条目& 行 : 属性表::属性行) {
        if (!行.可(属性表::敌人)) continue;
        const int 值 = 模板.*行.成员;
        if (行.成员 == &修士属性::灵根)
            敌人.灵根 = engine::random::range(值 - 5, 值 + 5);
        else if (行.战斗 == 属性表::双方)
            敌人.*行.成员 = 浮动(值);
    }
}

void 充满(地图敌人& 敌人) {
    for (const 属性表::资源池& 池 : 属性表::资源池行)
        敌人.*池.当前 = 敌人.*池.上限;
}

using 功法候选 = std::vector<const 功法数据*>;

// Draws up to 目标数量 distinct techniques of one quality and gives them to the enemy.
// 加属性: core techniques add their power, guard and extra attributes; spells add nothing.
void 装配特定品质(地图敌人& 敌人, const 功法候选& 列表, int 目标品阶, int 目标数量, int 基础等级,
                  engine::Rng& 随机数生成器, bool 加属性) {
    if (目标数量 <= 0) return;
    功法候选 候选;
    for (const auto* 功法 : 列表)
        if (功法 && 功法->品阶 == 目标品阶) 候选.push_back(功法);
    auto& 目标 = 加属性 ? 敌人.已装配功法 : 敌人.已装配术法;
    for (int n = std::min<int>(目标数量, static_cast<int>(候选.size())); n > 0; --n) {
        const auto 下标 =
            static_cast<std::size_t>(随机数生成器.range(0, static_cast<int>(候选.size())));
        const 功法数据* 功法 = 候选[下标];
        auto 实例 = std::make_shared<功法实例>(功法);
        实例->等级 = 地图敌人::随机功法等级(基础等级, 随机数生成器);
        目标.push_back(实例);
        if (加属性) {
            const auto 级 = static_cast<std::size_t>(实例->等级);
            if (级 < 功法->施法威力.size()) 敌人.施法威力 += 功法->施法威力[级];
            if (级 < 功法->护体值.size()) 敌人.护体值 += 功法->护体值[级];
            for (const auto& 附加 : 功法->附加属性)
                if (级 < 附加.属性值.size()) 加成(敌人, 附加.属性名称, 附加.属性值[级]);
        }
        候选.erase(候选.begin() + static_cast<std::ptrdiff_t>(下标));
    }
}

// One quality of a loadout list: how many to draw and their base level.
struct 品质抽取 {
    int 品阶;
    int 数量;
    int 基础等级;
};

// The qualities in turn, from one generator seeded off the global one (none when the
// list is empty).
void 装配随机技法(地图敌人& 敌人, const 功法候选& 列表, std::initializer_list<品质抽取> 品质,
                  bool 加属性) {
    if (列表.empty()) return;
    engine::Rng 随机(engine::random::global().next_u64());
    for (const 品质抽取& 档 : 品质)
        装配特定品质(敌人, 列表, 档.品阶, 档.数量, 档.基础等级, 随机, 加属性);
}

void 装配随机法宝(const 敌人模板& 模板, 地图敌人& 敌人) {
    if (模板.装配法宝.empty() || 模板.装配法宝数量 <= 0) return;
    engine::Rng 随机(engine::random::global().next_u64());
    std::vector<const 法宝数据*> 结果;
    for (int 尝试 = 0; 尝试 < 100 && 结果.empty(); ++尝试) {
        const int n = 随机.range(1, 模板.装配法宝数量 + 1);
        std::vector<const 法宝数据*> 这次;
        int 格子 = 0;
        for (int i = 0; i < n && 格子 <= 模板.法宝格子; ++i) {
            const auto* 法宝 = 模板.装配法宝[static_cast<std::size_t>(
                随机.range(0, static_cast<int>(模板.装配法宝.size())))];
            格子 += 法宝->格子;
            这次.push_back(法宝);
        }
        if (格子 <= 模板.法宝格子) 结果 = std::move(这次);
    }
    if (结果.empty()) {
        engine::log::warning("为敌人" + 模板.模板名称 +
                             "寻找符合条件的法宝组合失败，已超过最大尝试次数");
        return;
    }
    for (const auto* 法宝 : 结果) {
        auto 实例 = std::make_unique<物品实例>(法宝);
        实例->品阶 = 模板.法宝品质;
        实例->境界 = 模板.境界;
        const auto 档 = static_cast<std::size_t>(模板.境界 - 1);
        if (档 < 法宝->附加属性.size())
            加成(敌人, 法宝->附加属性[档].属性, 法宝->附加属性[档].数值);
        敌人.法宝.push_back(std::move(实例));
    }
}

int 功法战力(const 功法实例& 功法) {
    if (!功法.功法数据) return 0;
    const int L = 功法.等级;
    switch (功法.功法数据->品阶) {
        case 1:
            return 20 * L + 150;
        case 2:
            return 70 * L + 400;
        case 3:
            return 180 * L + 1000;
        default:
            return 250 * L + 2000;
    }
}

}  // namespace

地图敌人 地图敌人::按模板(const 敌人模板& 模板) {
    地图敌人 敌人;
    敌人.人物名称 = 模板.模板名称;
    if (!模板.头像.empty())
        敌人.人物头像 = 模板.头像[static_cast<std::size_t>(
            engine::random::range(0, static_cast<int>(模板.头像.size())))];
    抽取属性(模板, 敌人);
    敌人.人物等级 = 模板.等级;
    敌人.境界 = 模板.境界;
    // The core techniques raise a maximum as a buff does, the pool filling with it; a
    // treasure's bonus to a maximum after them leaves the current value where it was.
    装配随机技法(敌人, 模板.装配功法,
                 {{2, 模板.装配紫色功法数量, 模板.紫色功法等级},
                  {3, 模板.装配金色功法数量, 模板.金色功法等级},
                  {4, 模板.装配红色功法数量, 模板.红色功法等级}},
                 true);
    充满(敌人);
    装配随机技法(敌人, 模板.装配术法,
                 {{1, 模板.装配蓝色术法数量, 模板.蓝色术法等级},
                  {2, 模板.装配紫色术法数量, 模板.紫色术法等级},
                  {3, 模板.装配金色术法数量, 模板.金色术法等级}},
                 false);
    装配随机法宝(模板, 敌人);
    return 敌人;
}

// Level 基础等级 - 1 or 基础等级, never below the first level.
int 地图敌人::随机功法等级(int 基础等级, engine::Rng& 随机数生成器) {
    return std::max(0, 随机数生成器.range(基础等级 - 1, 基础等级 + 1));
}

int 地图敌人::战力() const {
    int 装配战力 = 0;
    for (const auto& 术法 : 已装配术法)
        装配战力 += 功法战力(*术法);
    for (const auto& 宝 : 法宝)
        装配战力 += 200 * 宝->境界 + 50 * 宝->品阶;
    return 10 * (遁速 + 施法速度 + 施法威力) + 护体值 + 30 * 体魄 +
           static_cast<int>(0.6f * static_cast<float>(气血上限)) +
           static_cast<int>(0.3f * static_cast<float>(法力上限)) + 灵根 * 灵根 / 3 +
           5 * (异常抵抗 + 异常命中) + 装配战力 - 3060;
}
