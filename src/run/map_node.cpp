/*
 * Turns the enemy entries of a node into combatants and passes presses on the node to the run
 * controller. 初始化敌人 picks the template for the difficulty, adds a combatant as a child of the node
 * and has 载入敌人数据 fill it: first the varied attributes, then techniques, spells and artifacts. The
 * order matters, because the loadout adds its bonuses onto attributes already set.
 */
#include "run/map_node.h"

#include "combat/combatant.h"
#include "data/enemy_template.h"
#include "data/item_definition.h"
#include "engine/log.h"
#include "engine/random.h"
#include "run/run_controller.h"

namespace {

// The template value within ±10 %, truncated.
int 浮动(int 值) {
    // Truncation makes small values lean downwards: 9 lands between 8.1 and 9.9 and so gives 8 or
    // 9, never 10.
    const float u = engine::random::range(-0.1f, 0.1f);
    return static_cast<int>(static_cast<float>(值) * (1.0f + u));
}

using 功法候选 = std::vector<const 功法数据*>;

// Draws up to 目标数量 distinct techniques of one quality and gives them to the enemy.
// 加属性: core techniques add their power, guard and extra attributes; spells add nothing.
void 装配特定品质(战斗人物属性& 敌人属性, const 功法候选& 列表, int 目标品阶, int 目标数量,
                  int 基础等级, engine::Rng& 随机数生成器, bool 加属性) {
    if (目标数量 <= 0) return;
    功法候选 候选;
    for (const auto* 功法 : 列表)
        if (功法 && 功法->品阶 == 目标品阶) 候选.push_back(功法);
    auto& 目标 = 加属性 ? 敌人属性.已装配功法 : 敌人属性.已装配术法;
    // The count is capped by the candidates, so asking for 3 with 2 available gives 2. Each drawn
    // technique is erased below, which keeps the draws distinct.
    for (int n = std::min<int>(目标数量, static_cast<int>(候选.size())); n > 0; --n) {
        const auto 下标 =
            static_cast<std::size_t>(随机数生成器.range(0, static_cast<int>(候选.size())));
        const 功法数据* 功法 = 候选[下标];
        auto 实例 = std::make_shared<功法实例>(功法);
        实例->等级 = 节点类::随机功法等级(基础等级, 随机数生成器);
        目标.push_back(实例);
        if (加属性) {
            // The level indexes the per-level tables directly, from 0; a table too short for it
            // adds nothing.
            const auto 级 = static_cast<std::size_t>(实例->等级);
            if (级 < 功法->施法威力.size()) 敌人属性.施法威力 += 功法->施法威力[级];
            if (级 < 功法->护体值.size()) 敌人属性.护体值 += 功法->护体值[级];
            for (const auto& 附加 : 功法->附加属性)
                if (级 < 附加.属性值.size()) 敌人属性.触发buff效果(附加.属性名称, 附加.属性值[级]);
        }
        候选.erase(候选.begin() + static_cast<std::ptrdiff_t>(下标));
    }
}

void 装配随机功法(const 敌人模板& 敌人, 战斗人物属性& 敌人属性) {
    if (敌人.装配功法.empty()) return;
    // One number from the global generator seeds a local one, so the global sequence advances by
    // one step however many draws follow.
    engine::Rng 随机(engine::random::global().next_u64());
    装配特定品质(敌人属性, 敌人.装配功法, 2, 敌人.装配紫色功法数量, 敌人.紫色功法等级, 随机, true);
    装配特定品质(敌人属性, 敌人.装配功法, 3, 敌人.装配金色功法数量, 敌人.金色功法等级, 随机, true);
    装配特定品质(敌人属性, 敌人.装配功法, 4, 敌人.装配红色功法数量, 敌人.红色功法等级, 随机, true);
}

void 装配随机术法(const 敌人模板& 敌人, 战斗人物属性& 敌人属性) {
    if (敌人.装配术法.empty()) return;
    engine::Rng 随机(engine::random::global().next_u64());
    装配特定品质(敌人属性, 敌人.装配术法, 1, 敌人.装配蓝色术法数量, 敌人.蓝色术法等级, 随机, false);
    装配特定品质(敌人属性, 敌人.装配术法, 2, 敌人.装配紫色术法数量, 敌人.紫色术法等级, 随机, false);
    装配特定品质(敌人属性, 敌人.装配术法, 3, 敌人.装配金色术法数量, 敌人.金色术法等级, 随机, false);
}

void 装配随机法宝(const 敌人模板& 敌人, 战斗人物属性& 敌人属性) {
    if (敌人.装配法宝.empty() || 敌人.装配法宝数量 <= 0) return;
    敌人属性.已装配法宝.clear();
    敌人属性.自有法宝.clear();
    engine::Rng 随机(engine::random::global().next_u64());
    std::vector<const 法宝数据*> 结果;
    // A whole set is drawn anew until one fits the grid. With 4 cells, pieces of 3 and 2 make 5,
    // so that set is thrown away. Pieces are drawn with replacement, so a set can hold the same
    // one twice. After 100 misses the enemy carries none.
    for (int 尝试 = 0; 尝试 < 100 && 结果.empty(); ++尝试) {
        const int n = 随机.range(1, 敌人.装配法宝数量 + 1);
        std::vector<const 法宝数据*> 这次;
        int 格子 = 0;
        for (int i = 0; i < n && 格子 <= 敌人.法宝格子; ++i) {
            const auto* 法宝 = 敌人.装配法宝[static_cast<std::size_t>(
                随机.range(0, static_cast<int>(敌人.装配法宝.size())))];
            格子 += 法宝->格子;
            这次.push_back(法宝);
        }
        if (格子 <= 敌人.法宝格子) 结果 = std::move(这次);
    }
    if (结果.empty()) {
        engine::log::warning("为敌人" + 敌人.模板名称 +
                             "寻找符合条件的法宝组合失败，已超过最大尝试次数");
        return;
    }
    for (const auto* 法宝 : 结果) {
        auto 实例 = std::make_unique<物品实例>(法宝);
        实例->品阶 = 敌人.法宝品质;
        实例->境界 = 敌人.境界;
        // Realm 1 reads entry 0. Realm 0 would wrap to a huge index, which the size check rejects.
        const auto 档 = static_cast<std::size_t>(敌人.境界 - 1);
        if (档 < 法宝->附加属性.size())
            敌人属性.改变属性(法宝->附加属性[档].属性, 法宝->附加属性[档].数值);
        // 自有法宝 owns the instance and 已装配法宝 only points at it, so the pointer is taken before the
        // move.
        敌人属性.已装配法宝.push_back(实例.get());
        敌人属性.自有法宝.push_back(std::move(实例));
    }
}

}  // namespace

void 节点类::点击() {
    auto* 管理器 = 地图管理器::Instance();
    if (管理器 && !管理器->正在移动) 管理器->处理节点点击(*this);
}

void 节点类::添加新容器(const 容器数据& 容器类型) {
    容器存档.emplace_back(容器类型);
    engine::log::info("已添加新容器: " + 容器类型.容器名称);
}

void 节点类::初始化敌人(int 地图难度) {
    for (auto& 敌人 : 节点敌人) {
        // Enemies already made are skipped, so a repeated call fills in only the new entries.
        if (敌人.初始化) continue;
        const 敌人模板* 模板 = 敌人.模板(地图难度);
        if (!模板) continue;  // the loader guarantees three difficulties
        const std::string 名称 = 模板->模板名称.empty() ? "未知" : 模板->模板名称;
        auto& 人物 = add_child<战斗人物属性>("敌人_" + 名称);
        敌人.敌人属性 = &载入敌人数据(*模板, 人物);
        敌人.初始化 = true;
    }
}

战斗人物属性& 节点类::载入敌人数据(const 敌人模板& 敌人, 战斗人物属性& 敌人属性) {
    auto& r = 敌人属性;
    r.护体值 = 0;
    r.人物名称 = 敌人.模板名称;
    if (!敌人.头像.empty())
        r.人物头像 = 敌人.头像[static_cast<std::size_t>(
            engine::random::range(0, static_cast<int>(敌人.头像.size())))];
    r.灵根 = engine::random::range(敌人.灵根 - 5, 敌人.灵根 + 5);
    r.人物等级 = 敌人.等级;
    r.境界 = 敌人.境界;
    // Maximum and current value share one roll, so the enemy starts full.
    r.气血上限 = r.当前气血 = 浮动(敌人.气血上限);
    r.法力上限 = r.当前法力 = 浮动(敌人.法力上限);
    r.神识上限 = r.当前神识 = 浮动(敌人.神识上限);
    r.体魄 = 浮动(敌人.体魄);
    r.遁速 = 浮动(敌人.遁速);
    r.悟性 = 浮动(敌人.悟性);
    r.能否施法 = r.能否闪避 = true;
    r.施法消耗 = 浮动(敌人.施法消耗);
    r.施法速度 = 浮动(敌人.施法速度);
    r.异常抵抗 = 浮动(敌人.异常抵抗);
    r.异常命中 = 浮动(敌人.异常命中);
    // Must come before the loadout: core techniques add to this power and to the guard value
    // zeroed above.
    r.施法威力 = 浮动(敌人.施法威力);
    r.已装配功法.clear();
    r.已装配术法.clear();
    r.已装配法宝.clear();
    装配随机功法(敌人, r);
    装配随机术法(敌人, r);
    装配随机法宝(敌人, r);
    r.当前进度 = 0;
    return r;
}

// Level 基础等级 - 1 or 基础等级, never below the first level.
int 节点类::随机功法等级(int 基础等级, engine::Rng& 随机数生成器) {
    // Base 3 gives 2 or 3; base 0 draws -1 or 0, and both end as 0.
    return std::max(0, 随机数生成器.range(基础等级 - 1, 基础等级 + 1));
}
