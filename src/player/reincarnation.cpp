#include "player/reincarnation.h"

#include <algorithm>
#include <numeric>

#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "player/player_state.h"
#include "player/progression.h"

namespace {

using P = 玩家数据;

// What each point button raises, and how high the new life's value may go.
struct 加点规则 {
    int P::*加点;
    int P::*属性;
    int 上限;
    const char* 已达上限;
};
// Row i belongs to attribute code i + 1, so the order must follow the codes in the header. The
// last two rows raise a maximum, not a current amount.
constexpr 加点规则 规则表[新一世推演::属性数]{
    {&P::灵根加点, &P::灵根, 100, "灵根已达上限（{0}）"},
    {&P::体魄加点, &P::体魄, 100, "体魄已达上限（{0}）"},
    {&P::寿命加点, &P::寿命, 150, "寿命已达上限（{0}）"},
    {&P::悟性加点, &P::悟性, 100, "悟性已达上限（{0}）"},
    {&P::福缘加点, &P::福缘, 100, "福缘已达上限（{0}）"},
    {&P::丹毒加点, &P::丹毒上限, 100, "丹毒已达上限（{0}）"},
    {&P::神识加点, &P::神识上限, 100, "神识已达上限（{0}）"},
};

const 加点规则* 规则(int 属性类型) {
    if (属性类型 < 1 || 属性类型 > 新一世推演::属性数) return nullptr;
    return &规则表[属性类型 - 1];
}

// The destiny points a rebirth brings for the realm reached, with the toast saying so.
struct 转世奖励 {
    int 点数;
    const char* 提示;
};
转世奖励 境界奖励(int 境界) {
    switch (境界) {
        case 4:
            return {20, "转世时境界为元婴期,天命点+20"};
        case 3:
            return {10, "转世时境界为金丹期,天命点+10"};
        case 2:
            return {5, "转世时境界为筑基期,天命点+5"};
        default:
            return {0, "转世时境界未达到筑基期,无法增加天命点"};
    }
}

// A field's value at the start of a new life: the base value if the tables set it, else
// what it is now (a new life leaves it alone).
int 新一世基础值(const 玩家数据& 玩家, int P::*字段) {
    // Comparing member pointers finds the entry without going through field names.
    for (const 字段增量& 值 : 玩家.成长表.新一世)
        if (值.字段 == 字段) return 值.值;
    return 玩家.*字段;
}

}  // namespace

// Points placed in earlier lives are copied in and stay placed: with a base of 10 and 5 old points
// the plan opens at 15. The player is held by pointer and must outlive the plan.
新一世推演::新一世推演(const 玩家数据& 玩家, 转世方式 方式) : 玩家_(&玩家), 方式_(方式) {
    for (int i = 0; i < 属性数; ++i) {
        const 加点规则& r = 规则表[i];
        加点_[i] = 玩家.*r.加点;
        基础_[i] = 方式 == 转世方式::转世重修 ? 新一世基础值(玩家, r.属性) : 玩家.*r.属性;
    }
    if (方式 == 转世方式::转世重修) {
        const 转世奖励 奖励 = 境界奖励(玩家.境界);
        奖励_ = 奖励.点数;
        提示::显示(奖励.提示);
    }
}

// With 20 points owned, a reward of 10 and 12 placed, 18 remain. The reward is counted here
// because the player does not receive it before 确认.
int 新一世推演::剩余属性点() const {
    return 玩家_->属性点 + 奖励_ - std::accumulate(加点_.begin(), 加点_.end(), 0);
}

int 新一世推演::显示值(int 属性类型) const {
    if (!规则(属性类型)) return 0;
    return 基础_[属性类型 - 1] + 加点_[属性类型 - 1];
}

int 新一世推演::加点(int 属性类型) const {
    return 规则(属性类型) ? 加点_[属性类型 - 1] : 0;
}

// The points are checked before the code, so with none left even an unknown code gets the shortage
// toast. At a limit of 100, a value of 99 may still rise once.
bool 新一世推演::增加属性(int 属性类型) {
    if (剩余属性点() <= 0) {
        提示::显示("剩余天命点不足！");
        return false;
    }
    const 加点规则* r = 规则(属性类型);
    if (!r) return false;
    if (显示值(属性类型) >= r->上限) {
        提示::显示(engine::format(r->已达上限, r->上限));
        return false;
    }
    ++加点_[属性类型 - 1];
    return true;
}

bool 新一世推演::减少属性(int 属性类型) {
    if (!规则(属性类型) || 加点_[属性类型 - 1] <= 0) return false;
    --加点_[属性类型 - 1];
    return true;
}

void 新一世推演::重置所有加点() {
    加点_.fill(0);
}

// Adds the reward and points to the player, so a plan must be applied only once. The base values
// come first; resetting them later would wipe out the points.
void 新一世推演::确认(玩家数据& 玩家) const {
    if (方式_ == 转世方式::转世重修) 初始化境界(玩家);
    玩家.属性点 += 奖励_;
    for (int i = 0; i < 属性数; ++i) {
        const 加点规则& r = 规则表[i];
        玩家.*r.加点 = 加点_[i];
        玩家.*r.属性 += 加点_[i];
    }
    // Has to follow the loop, which may just have raised 神识上限.
    玩家.当前神识 = 玩家.神识上限;
    玩家.剩余属性点 = 玩家.属性点 - std::accumulate(加点_.begin(), 加点_.end(), 0);
    玩家.等级 = 1;
    玩家.境界 = 1;
    for (int P::*f : {&P::这世进幻境次数, &P::这世击杀数, &P::这世搜刮数, &P::这世带出价值,
                      &P::这世单次带出最高价值})
        玩家.*f = 0;
    玩家.累积重修次数 += 1;
}

bool 可以转世(const 玩家数据& 玩家) {
    if (玩家.玩家法宝袋.empty()) return true;
    提示::显示("请将法宝放入仓库方可转世重修");
    return false;
}

// Must be called before 确认, which clears these counters and sets the level to 1.
std::string 上一世数据(const 玩家数据& 玩家) {
    return "达到境界:" + 静态工具::境界名称(玩家.等级) + "\n" +
           engine::format("击杀敌人数量:{0}\n", 玩家.这世击杀数) +
           engine::format("搜索容器数量:{0}\n", 玩家.这世搜刮数) +
           engine::format("进入幻境次数:{0} \n", 玩家.这世进幻境次数) +
           engine::format("带出总价值:{0} \n", 玩家.这世带出价值) +
           engine::format("单次带出最高价值:{0} \n", 玩家.这世单次带出最高价值);
}
