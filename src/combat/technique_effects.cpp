// The effects buffs carry, by name: attribute changes on the holder and the named technique
// effects, each with its own conditions on buff layers and its own battle-log line.
#include <algorithm>
#include <functional>
#include <map>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "combat/treasure_slot.h"
#include "data/item_registry.h"
#include "engine/format.h"
#include "engine/log.h"

namespace {

// The holder H the effect fires on, its opponent O and the value v.
struct 效果 {
    战斗人物属性& H;
    // Null when the holder has no opponent. Attribute effects do not read it, and 触发buff效果 runs
    // the named ones only when it is set.
    战斗人物属性* O;
    int v;
};

using 效果函数 = std::function<void(效果&)>;

// In all four formats {0} is the target's name and {1} the number, which F3 uses for turns rather
// than damage.
const std::string F1 = "对<color=#87CEFA>{0}</color>造成<color=red>{1}</color>额外伤害";
const std::string F2 =
    "对<color=#87CEFA>{0}</color>造成<color=red>{1}</color>额外伤害,并<color=blue>禁绝</"
    "color>1回合";
const std::string F3 = "使<color=#87CEFA>{0}</color>身上的<color=red>debuff延长{1}回合</color>";
const std::string F4 = "对<color=#87CEFA>{0}</color>造成<color=red>{1}</color>额外气血伤害";

constexpr int 红色 = 3;

// v/100 × x in single precision, truncated toward zero.
int 百分之(int v, int x) {
    // 15 percent of 333 is 49.95 and gives 49.
    return static_cast<int>(static_cast<float>(v) / 100.0f * static_cast<float>(x));
}

std::string 效果名(const std::string& 名称) {
    // The leading closing tag ends the name colour that 日志A and 日志B open, so a middle piece passed
    // to them has to begin with one.
    return "</color>的「<color=blue>" + 名称 + "</color>」";
}

// Form A: source, middle piece, then F with the target's name and the amount.
void 日志A(const 战斗人物属性& 来源, const std::string& 中段, const std::string& 格式,
           const 战斗人物属性& 目标, int 数额) {
    来源.日志("<color=#87CEFA>" + 来源.人物名称 + 中段 + engine::format(格式, 目标.人物名称, 数额));
}

// Form B: a name, the middle piece and a finished tail.
void 日志B(const 战斗人物属性& 人物, const std::string& 名称, const std::string& 中段,
           const std::string& 尾) {
    人物.日志("<color=#87CEFA>" + 名称 + 中段 + 尾);
}

// Form C: what the opponent paid, then F1 on the holder.
void 日志C(const 效果& e, const std::string& 首段格式, int 数额) {
    e.H.日志(engine::format(首段格式, e.O->人物名称, 数额) +
             engine::format(F1, e.H.人物名称, 数额));
}

// The layers of a buff: the remaining turns of its last instance on that side.
int 层数(const 战斗人物属性& 人物, const std::string& 名称) {
    // Layers are not summed: instances with 3 and then 5 turns left give 5, and no instance gives
    // 0.
    for (auto 位置 = 人物.buff列表.rbegin(); 位置 != 人物.buff列表.rend(); ++位置) {
        if ((*位置)->数据->buff名称 == 名称) return (*位置)->剩余回合;
    }
    return 0;
}

// Counts instances whatever their remaining turns, unlike 层数.
int 个数(const 战斗人物属性& 人物, const std::string& 名称) {
    return static_cast<int>(std::ranges::count_if(
        人物.buff列表, [&](const auto& buff) { return buff->数据->buff名称 == 名称; }));
}

void 移除全部(战斗人物属性& 人物, const std::string& 名称) {
    // Buffs are removed from inside the walk, so 逆序遍历buff has to cope with the list shrinking
    // under its callback.
    人物.逆序遍历buff([&](const std::shared_ptr<buff实例>& buff) {
        if (buff->数据->buff名称 == 名称) buff->移除buff();
    });
}

void 消耗两层(战斗人物属性& 人物, const std::string& 名称) {
    人物.逆序遍历buff([&](const std::shared_ptr<buff实例>& buff) {
        if (buff->数据->buff名称 != 名称) return;
        // Each instance of that name pays, not just the last: 3 turns become 1 and stay, 2 become
        // 0 and the buff goes.
        buff->剩余回合 -= 2;
        if (buff->剩余回合 < 1) buff->移除buff();
    });
}

// With at least two layers of `层名` on the caster, the spell deals v and says so; the two
// layers are spent either way.
void 两层换伤害(效果& e, const std::string& 层名, const std::string& 功法名) {
    // The layers must be read before they are spent. A single layer deals nothing, yet is still
    // used up.
    if (层数(*e.O, 层名) > 1) {
        e.H.受到伤害(e.v);
        日志A(*e.O, 效果名(功法名) + "消耗2层<color=blue>" + 层名 + "</color>", F1, e.H, e.v);
    }
    消耗两层(*e.O, 层名);
}

// Removes every debuff of that side and says how many went.
int 移除减益(战斗人物属性& 人物) {
    int 数量 = 0;
    人物.逆序遍历buff([&](const std::shared_ptr<buff实例>& buff) {
        if (buff->数据->buff类型 != buff种类::减益) return;
        buff->移除buff();
        ++数量;
    });
    return 数量;
}

// A buff the effects fetch by name; the registry reports a miss and nothing is added.
void 添加具名buff(战斗人物属性& 人物, const std::string& 名称, int 等级, int 回合) {
    if (const buff数据* 定义 = 物品数据管理器::实例().获取buff数据(名称))
        人物.添加Buff(*定义, 等级, 回合);
}

void 封印(效果& e) {
    // The seal takes the level of the opponent's 境界 and lasts one turn.
    添加具名buff(e.H, "禁绝", e.O->境界, 1);
}

// Progress never drops below 0 (nor stays not-a-number).
void 扣减进度(战斗人物属性& 人物, float 量) {
    人物.当前进度 -= 量;
    // The negated comparison is deliberate: comparisons with not-a-number are false, so a plain "<
    // 0" test would let it through.
    if (!(人物.当前进度 >= 0.0f)) 人物.当前进度 = 0.0f;
}

// ---- Effects on the holder's attributes (no opponent needed) ----

std::map<std::string, 效果函数, std::less<>> 属性效果() {
    std::map<std::string, 效果函数, std::less<>> 表;
    for (const 属性表::属性条目& 行 : 属性表::属性行) {
        // Rows without a change name, or kept out of battle, get no entry here, so their names are
        // not handled as attribute changes.
        if (!行.改变名 || 行.战斗 == 属性表::不入战斗) continue;
        // The member pointer is captured, not a combatant, so one table serves both sides. emplace
        // keeps the first entry of a repeated name, while the assignments further down replace
        // one.
        表.emplace(行.改变名, [字段 = 行.成员](效果& e) { e.H.*字段 += e.v; });
    }
    for (const auto& 资源 : 属性表::资源池行) {
        表.emplace(资源.当前名,
                   [资源](效果& e) { 属性表::改变当前值(e.H.*资源.当前, e.H.*资源.上限, e.v); });
        // Changing a cap also fills the pool: 40 of 100 with v = 20 becomes 120 of 120.
        表.emplace(资源.上限名, [资源](效果& e) {
            e.H.*资源.上限 += e.v;
            e.H.*资源.当前 = e.H.*资源.上限;
        });
    }
    表["施法进度"] = [](效果& e) {
        // v is a percentage of the action threshold: 25 against a threshold of 1000 adds 250.
        e.H.当前进度 += static_cast<float>(e.v) / 100.0f * e.H.出手进度条();
    };
    // This sets a flag rather than adding: v of 1 or more forbids casting, 0 or less allows it
    // again.
    表["无法施法"] = [](效果& e) { e.H.能否施法 = e.v < 1; };
    表["无法闪避"] = [](效果& e) { e.H.能否闪避 = e.v < 1; };
    表["燃灵"] = [](效果& e) {
        e.H.施法威力 += e.v;
        // Integer halves truncate toward zero, so 15 adds 7 and -15 takes the same 7 back.
        e.H.施法消耗 += e.v / 2;
    };
    表["嗜血"] = [](效果& e) {
        e.H.遁速 -= e.v / 2;
        e.H.施法速度 += e.v;
    };
    表["风驰电掣"] = [](效果& e) {
        e.H.遁速 += e.v;
        e.H.施法速度 += e.v;
    };
    表["灵宝超载"] = [](效果& e) {
        for (战斗法宝格子* 格子 : e.H.法宝格子组)
            格子->施法速度 += static_cast<float>(e.v);
    };
    表["灵宝共鸣"] = [](效果& e) {
        for (战斗法宝格子* 格子 : e.H.法宝格子组) {
            格子->当前进度 += static_cast<float>(e.v) / 100.0f * e.H.出手进度条();
        }
    };
    return 表;
}

// ---- Named technique effects (they act between the holder and its opponent) ----

std::map<std::string, 效果函数, std::less<>> 功法效果() {
    std::map<std::string, 效果函数, std::less<>> 表;
    表["伤害"] = [](效果& e) {
        e.H.记录受击(engine::format("<color=#87CEFA>{0}</color>受到<color=red>{1}</color>持续伤害",
                                    e.H.人物名称, e.v),
                     e.v);
    };
    表["焚天怒焰劫"] = [](效果& e) {
        const int n = 个数(*e.O, "燃灵") + 个数(e.H, "灼烧");
        if (n < 1) return;
        e.H.受到伤害(e.v * n);
        日志A(*e.O, 效果名("焚天怒焰劫"), F1, e.H, e.v * n);
        移除全部(*e.O, "燃灵");
        移除全部(e.H, "灼烧");
    };
    表["五指拳心剑"] = [](效果& e) {
        const int n = 层数(e.H, "五指拳心剑");
        if (n < 1) return;
        e.O->受到伤害(e.v * n);
        日志A(e.H, 效果名("五指拳心剑"), F1, *e.O, e.v * n);
        if (n == 5) 移除全部(e.H, "五指拳心剑");
    };
    表["流火"] = [](效果& e) {
        if (个数(*e.O, "燃灵") < 2) return;
        e.H.受到伤害(e.v);
        日志A(*e.O, 效果名("流火弹"), F1, e.H, e.v);
        int 已移除 = 0;
        e.O->逆序遍历buff([&](const std::shared_ptr<buff实例>& buff) {
            if (已移除 < 2 && buff->数据->buffID == 13) {
                buff->移除buff();
                ++已移除;
            }
        });
    };
    表["逆流"] = [](效果& e) {
        e.H.受到伤害(0);
        日志A(*e.O, 效果名("逆流护身印"), F1, e.H, 0);
    };
    表["剑引苍龙"] = [](效果& e) { 两层换伤害(e, "雷符", "剑引苍龙"); };
    表["龙卷雨击"] = [](效果& e) {
        const int d = 百分之(e.v, e.O->法力上限);
        if (e.O->当前法力 < d) return;
        e.O->当前法力 -= d;
        e.H.受到伤害(d);
        日志C(e, "<color=#87CEFA>{0}</color>的「<color=blue>龙卷雨击</color>」消耗{1}额外法力", d);
    };
    表["剑气化丝"] = [](效果& e) {
        if (层数(e.H, "剑气") > 1) {
            e.H.护体值 += e.v;
            日志B(e.H, e.H.人物名称, "</color>施展「<color=blue>剑气化丝</color>」",
                  engine::format("消耗2层<color=blue>剑气</color>增加<color=red>{0}</color>层护体",
                                 e.v));
        }
        消耗两层(e.H, "剑气");
    };
    表["无相斩"] = [](效果& e) {
        const int n = static_cast<int>(e.O->buff列表.size());
        if (n < 1) return;
        e.H.受到伤害(e.v * n);
        日志A(*e.O, 效果名("无相斩"), F1, e.H, e.v * n);
    };
    表["玄天灵宝阵"] = [](效果& e) {
        const int d = e.v * static_cast<int>(e.H.法宝格子组.size());
        e.H.护体值 += d;
        添加具名buff(e.H, "灵宝超载", e.H.境界, 3);
        添加具名buff(e.H, "灵宝共鸣", e.H.境界, 3);
        日志B(e.H, e.H.人物名称, "</color>施展「<color=blue>玄天灵宝阵</color>」",
              engine::format("增加<color=red>{0}</color>层护体", d));
    };
    表["剑气雷音"] = [](效果& e) {
        if (层数(*e.O, "剑气") > 1)
            扣减进度(e.H, static_cast<float>(e.v) / 100.0f * e.H.出手进度条());
        消耗两层(*e.O, "剑气");
    };
    表["月影风杀"] = [](效果& e) {
        const int q = e.H.遁速 == 0 ? 0 : e.O->遁速 / e.H.遁速;
        e.H.受到伤害(e.v * q);
        日志A(*e.O, 效果名("月影风杀"), F1, e.H, e.v * q);
    };
    表["腐心"] = [](效果& e) {
        for (const auto& buff : e.H.buff列表) {
            if (buff->数据->buff类型 == buff种类::减益) buff->剩余回合 += e.v;
        }
        日志A(*e.O, 效果名("腐心掌"), F3, e.H, e.v);
    };
    表["剑心通明"] = [](效果& e) {
        const int 数量 = 移除减益(e.H);
        for (int i = 0; i < 数量; ++i)
            添加具名buff(e.H, "剑气", e.H.境界, 2);
    };
    表["天河倒倾"] = [](效果& e) {
        const int d = 百分之(e.v, e.O->当前法力);
        if (e.O->当前法力 < d) return;
        e.O->当前法力 -= d;
        e.H.受到伤害(d);
        日志A(*e.O, 效果名("天河倒倾"), F1, e.H, d);
    };
    表["乱龙拳"] = [](效果& e) {
        const int d = 百分之(e.v, e.O->气血上限);
        if (d > e.O->气血上限) return;
        e.O->当前气血 -= d;
        e.H.受到伤害(d);
        日志C(e, "<color=#87CEFA>{0}</color>的「<color=blue>乱龙拳</color>」消耗{1}气血", d);
    };
    表["剑光分化"] = [](效果& e) { 两层换伤害(e, "剑气", "剑光分化"); };
    表["九霄雷劫"] = [](效果& e) {
        扣减进度(e.H, 0.5f * e.H.出手进度条());
        if (e.H.当前进度 != 0.0f) return;
        e.H.受到伤害(e.v);
        封印(e);
        日志A(*e.O, 效果名("九霄雷劫"), F2, e.H, e.v);
    };
    表["金尊煌元破"] = [](效果& e) {
        const int n = 个数(*e.O, "破灵");
        if (n < 1) return;
        e.H.受到伤害(e.v * n);
        const int t = e.v * n / 10;
        e.H.当前法力 = std::max(0, e.H.当前法力 - t);
        e.O->当前法力 = std::min(e.O->法力上限, e.O->当前法力 + t);
        日志B(e.H, e.O->人物名称, 效果名("金尊煌元破"),
              engine::format(
                  "对<color=#87CEFA>{0}</color>造成<color=red>{1}</color>额外伤害,并回复{2}法力",
                  e.H.人物名称, e.v * n, t));
        移除全部(*e.O, "破灵");
    };
    表["玄冰刺"] = [](效果& e) {
        for (战斗人物属性* 一方 : {e.O, &e.H}) {
            const auto 冰封数 = std::ranges::count_if(一方->buff列表, [](const auto& buff) {
                return buff->数据->buff效果 == "无法闪避";
            });
            for (long i = 0; i < 冰封数; ++i) {
                e.H.受到伤害(0);
                日志A(*e.O, 效果名("玄冰刺"), F1, e.H, 0);
            }
        }
    };
    表["神念刺"] = [](效果& e) {
        if (e.H.神识上限 >= e.O->神识上限) return;
        e.H.受到伤害(e.v);
        封印(e);
        日志A(*e.O, 效果名("神念刺"), F2, e.H, e.v);
    };
    表["金芒"] = [](效果& e) {
        if (e.H.护体值 < 1) return;
        e.H.受到伤害(e.v);
        日志A(*e.O, 效果名("金芒斩"), F1, e.H, e.v);
    };
    表["净化"] = [](效果& e) { 移除减益(e.H); };
    表["万毒噬天"] = [](效果& e) {
        const int n = 个数(e.H, "中毒");
        if (n < 1) return;
        e.H.当前气血 -= e.v * n;
        e.H.状态文本(engine::format("气血-{0}", e.v * n), 红色);
        日志A(*e.O, 效果名("万毒噬天"), F4, e.H, e.v * n);
        移除全部(e.H, "中毒");
        if (战斗管理器* 管理器 = 战斗管理器::实例()) 管理器->血量检测();
    };
    表["断岳千山崩"] = [](效果& e) {
        const int n = 个数(*e.O, "镇岳");
        if (n < 1) return;
        e.H.受到伤害(e.v * n);
        封印(e);
        日志A(*e.O, 效果名("断岳千山崩"), F2, e.H, e.v * n);
        移除全部(*e.O, "镇岳");
    };
    表["风刃"] = [](效果& e) {
        if (e.H.遁速 >= e.O->遁速) return;
        e.H.受到伤害(e.v);
        日志A(*e.O, 效果名("风镰刃"), F1, e.H, e.v);
    };
    return 表;
}

const auto& 属性效果表() {
    // Built on first use and then shared by later calls.
    static const auto 表 = 属性效果();
    return 表;
}

const auto& 功法表() {
    static const auto 表 = 功法效果();
    return 表;
}

}  // namespace

std::vector<std::string> 战斗人物属性::功法效果名称() {
    std::vector<std::string> 名称;
    // The names come out in the map's sorted order, not in the order they were registered.
    for (const auto& [名, 函数] : 功法表())
        名称.push_back(名);
    return 名称;
}

void 战斗人物属性::触发buff效果(const std::string& 属性, int 值) {
    效果 e{*this, 敌方, 值};
    // Attribute effects are looked up first, so a name present in both tables would run only as an
    // attribute change.
    if (const auto 位置 = 属性效果表().find(属性); 位置 != 属性效果表().end())
        return 位置->second(e);
    if (const auto 位置 = 功法表().find(属性); 位置 != 功法表().end()) {
        // A named effect needs both sides; off the battle screen it has nothing to act on.
        if (敌方) 位置->second(e);
        return;
    }
    engine::log::warning("未处理的属性变更: " + 属性);
}
