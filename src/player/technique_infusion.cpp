/*
 * Moves insight from the player into a technique and raises its level once the discounted need is
 * met. A press fixes the technique and pays the first step; update pays the later ones as 节奏 finds
 * them due, and release lets the technique go. The panel's lists are refreshed only when a level
 * was gained.
 */
#include "player/technique_infusion.h"

#include <algorithm>
#include <limits>

#include "data/technique_instance.h"
#include "engine/time.h"
#include "player/player_state.h"
#include "player/technique_loadout_panel.h"

namespace {
constexpr float 最大折扣 = 0.7f;
}  // namespace

int 功法所需真意(const 成长表格& 表, const 功法实例& 功法) {
    const int 品阶 = 功法.功法数据 ? 功法.功法数据->品阶 : 0;
    if (品阶 < 1 || 品阶 > static_cast<int>(表.真意需求.size()))
        return std::numeric_limits<int>::max();
    const std::vector<int>& 需求 = 表.真意需求[static_cast<std::size_t>(品阶 - 1)];
    if (功法.等级 < 0 || static_cast<std::size_t>(功法.等级) >= 需求.size())
        return std::numeric_limits<int>::max();
    return 需求[static_cast<std::size_t>(功法.等级)];
}

float 灌注所需真意(const 玩家数据& 玩家, const 功法实例& 功法) {
    // 悟性 30 leaves a factor of 0.7, so a need of 1000 becomes 700; from 70 upward the factor stays
    // at 0.3.
    const float 折扣 = std::min(static_cast<float>(玩家.悟性) / 100.0f, 最大折扣);
    const float 比例 = 1.0f - 折扣;
    return 比例 * static_cast<float>(功法所需真意(玩家.成长表, 功法));
}

bool 灌注功法真意(玩家数据& 玩家, 功法实例& 功法, int n) {
    if (!功法.功法数据 || 功法.等级 >= 功法.功法数据->最高等级) return false;
    if (玩家.真意值 < 1) return false;
    n = std::min(n, 玩家.真意值);
    功法.当前真意值 += n;
    玩家.真意值 -= n;
    if (灌注所需真意(玩家, 功法) > static_cast<float>(功法.当前真意值)) return false;
    功法.当前真意值 = 0;  // what goes past the need is lost
    const bool 已装配 = std::any_of(玩家.已装配功法.begin(), 玩家.已装配功法.end(),
                                    [&](const auto& g) { return g.get() == &功法; });
    // Taken off before the level changes and put back after it, so the equipped effects follow the
    // new level.
    if (已装配) 玩家.卸除功法效果(功法);
    功法.等级 += 1;
    if (已装配) 玩家.装配功法效果(功法);
    return true;
}

真意灌注功法::真意灌注功法(std::string name) : 按住按钮(std::move(name)) {}

void 真意灌注功法::开始按住() {
    const int 首次 = 节奏.按下(engine::Time::since_start());
    // Kept for the whole press, so selecting another technique meanwhile does not redirect the
    // insight.
    当前功法实例 = 面板 ? 面板->当前功法 : nullptr;
    if (当前功法实例) 真意灌注(首次);
}

void 真意灌注功法::update(float dt) {
    按住按钮::update(dt);
    if (!当前功法实例 || !面板 || !面板->当前功法) return;
    const double 现在 = engine::Time::since_start();
    if (const auto 量 = 节奏.到期量(现在)) {
        真意灌注(*量);
        节奏.走一步(现在);
    }
}

void 真意灌注功法::真意灌注(int n) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !当前功法实例) return;
    if (灌注功法真意(*玩家, *当前功法实例, n) && 面板) 面板->刷新装配列表();
}

void 真意灌注功法::结束按住() {
    节奏.松开();
    当前功法实例.reset();
}
