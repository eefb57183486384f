#include "combat/combatant.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "combat/battle_manager.h"
#include "combat/combat_view.h"
#include "combat/per_level.h"
#include "combat/treasure_slot.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/random.h"
#include "player/player_state.h"
#include "run/map_enemy.h"
#include "shell/event_bus.h"

namespace {

const std::string 触发回调 = "触发回调";
const std::string 伤害格式 = "对<color=#87CEFA>{0}</color>造成<color=red>{1}</color>伤害";

// Status-text colour codes.
constexpr int 红色 = 3;
constexpr int 蓝色 = 4;
constexpr int 黄色 = 5;

// The constructor and the destructor both build their callback here, so subscribing and cancelling
// name the same object and method.
事件系统::泛型回调<战斗事件参数> 被动回调(战斗人物属性& 人物) {
    return 事件系统::泛型回调<战斗事件参数>::绑定(&人物, &战斗人物属性::被动效果);
}

std::string 人名(const std::string& 名称) {
    return "<color=#87CEFA>" + 名称 + "</color>";
}

// Divides whole numbers: 99 of 100 gives 0 and 100 of 100 gives 1. A maximum of 0 also gives 0
// instead of a division by zero.
float 整除比(int 当前, int 上限) {
    return 上限 == 0 ? 0.0f : static_cast<float>(当前 / 上限);
}

using 查询函数 = std::function<float(const 战斗人物属性&)>;

// Built once on first use. 属性查询 and 可查询属性 both read it, so a name that passes the content check
// cannot make the battle throw.
const std::map<std::string, 查询函数, std::less<>>& 查询表() {
    static const std::map<std::string, 查询函数, std::less<>> 表 = [] {
        std::map<std::string, 查询函数, std::less<>> t;
        using R = 战斗人物属性;
        for (const 属性表::属性条目& 行 : 属性表::属性行) {
            if (!行.战斗查询名) continue;
            t[行.战斗查询名] = [f = 行.成员](const R& r) { return static_cast<float>(r.*f); };
        }
        t["当前丹毒"] = [](const R& r) { return static_cast<float>(r.当前丹毒); };
        t["气血百分比"] = [](const R& r) { return 整除比(r.当前气血, r.气血上限); };
        t["法力百分比"] = [](const R& r) { return 整除比(r.当前法力, r.法力上限); };
        t["当前进度"] = [](const R& r) { return r.当前进度; };
        t["灵根"] = [](const R& r) { return static_cast<float>(r.灵根) / 100.0f + 1.0f; };
        t["能否闪避"] = [](const R& r) { return r.能否闪避 ? 1.0f : 0.0f; };
        t["能否行动"] = [](const R& r) { return r.能否施法 ? 1.0f : 0.0f; };
        return t;
    }();
    return 表;
}

}  // namespace

战斗人物属性::战斗人物属性(std::string 节点名) : engine::Node(std::move(节点名)) {
    事件系统::订阅事件<战斗事件参数>(触发回调, 被动回调(*this));
}

// Without this the event bus would go on holding a callback to a destroyed combatant.
战斗人物属性::~战斗人物属性() {
    事件系统::取消订阅<战斗事件参数>(触发回调, 被动回调(*this));
}

// ---- Battle set-up ----

void 战斗人物属性::初始化() {
    if (表现) 表现->清空buff格子();
    放下法宝();
    buff列表.clear();
    被动效果列表.clear();
    已装配功法.clear();
    已装配术法.clear();
    当前进度 = 0;
    能否施法 = true;
    能否闪避 = true;
}

void 战斗人物属性::载入玩家数据(玩家数据& 玩家) {
    人物名称 = 玩家.姓名;
    人物头像 = 玩家.人物头像;
    人物等级 = 玩家.等级;
    境界 = 玩家.境界;
    // The attribute table decides what crosses over: here each row not marked 不入战斗, while 载入敌人数据
    // takes only the rows marked 双方.
    for (const 属性表::属性条目& 行 : 属性表::属性行)
        if (行.战斗 != 属性表::不入战斗) this->*行.成员 = 玩家.*行.成员;
    能否施法 = true;
    能否闪避 = true;
    // These lists are appended to, so 初始化 must have emptied them first, or the previous loadout
    // would stay in.
    已装配功法.insert(已装配功法.end(), 玩家.已装配功法.begin(), 玩家.已装配功法.end());
    已装配术法.insert(已装配术法.end(), 玩家.已装配术法.begin(), 玩家.已装配术法.end());
    for (const auto& 法宝 : 玩家.玩家法宝袋) {
        // Going into battle costs a use whether or not the treasure acts; only a count of exactly
        // 0 keeps it out.
        if (法宝->剩余使用次数 != 0) {
            --法宝->剩余使用次数;
            已装配法宝.push_back(法宝.get());
        } else {
            提示::显示(法宝->数据->物品名 + "的耐久为0无法出战");
        }
    }
    当前进度 = 0;
}

void 战斗人物属性::载入敌人数据(const 地图敌人& 节点敌人) {
    人物名称 = 节点敌人.人物名称;
    人物头像 = 节点敌人.人物头像;
    人物等级 = 节点敌人.人物等级;
    境界 = 节点敌人.境界;
    for (const 属性表::属性条目& 行 : 属性表::属性行)
        if (行.战斗 == 属性表::双方) this->*行.成员 = 节点敌人.*行.成员;
    已装配术法 = 节点敌人.已装配术法;
    已装配功法 = 节点敌人.已装配功法;
    已装配法宝.clear();
    for (const auto& 法宝 : 节点敌人.法宝)
        已装配法宝.push_back(法宝.get());
    能否施法 = true;
    能否闪避 = true;
    当前进度 = 0;
}

// The passives must be in their list before 开局时 is published, or those waiting for it would miss
// it. Cooldowns live on shared instances, so what an earlier battle left there is cleared here.
void 战斗人物属性::战斗开场() {
    添加功法被动();
    生成法宝格子();
    for (const auto& 术法 : 已装配术法)
        术法->剩余冷却回合 = 0;
    发布事件(触发回调点::开局时);
}

void 战斗人物属性::添加功法被动() {
    for (const auto& 功法 : 已装配功法) {
        if (功法->功法数据) 添加功法被动(*功法->功法数据, 功法->等级);
    }
}

void 战斗人物属性::添加功法被动(const 功法数据& 功法, int 等级) {
    // Passive i belongs to buff entry i, and whatever exceeds the shorter list is ignored: with 3
    // passives and 2 entries only the first 2 are considered.
    const std::size_t 数量 = std::min(功法.被动效果.size(), 功法.buff数据.size());
    for (std::size_t i = 0; i < 数量; ++i) {
        if (功法.被动效果[i])
            被动效果列表.emplace_back(*功法.被动效果[i], 功法.buff数据[i], 等级, 功法.名称);
    }
}

void 战斗人物属性::放下法宝() {
    for (战斗法宝格子* 格子 : 法宝格子组)
        格子->destroy();
    法宝格子组.clear();
    已装配法宝.clear();
}

void 战斗人物属性::生成法宝格子() {
    engine::Node& 父物体 = 法宝格子父物体 ? *法宝格子父物体 : static_cast<engine::Node&>(*this);
    for (物品实例* 法宝 : 已装配法宝) {
        // A treasure of a single cell gets no slot, though it stays in 已装配法宝 and still counts in
        // 计算法宝战力.
        if (法宝->当前宽度 == 1 && 法宝->当前高度 == 1) continue;
        auto& 格子 = 父物体.add_child<战斗法宝格子>();
        格子.初始化(*法宝, *this);
        法宝格子组.push_back(&格子);
    }
}

// ---- Actions ----

float 战斗人物属性::施法消耗法力(const 功法实例& 术法) const {
    const float 比例 = static_cast<float>(施法消耗) / 100.0f;
    return 比例 * static_cast<float>(按等级取值(术法.功法数据->法力消耗, 术法.等级));
}

// Compares the untruncated cost, while 施法 deducts the truncated one: at 施法消耗 105 and a base of 10
// the cost is 10.5, so 10 mana is refused and 11 leaves 1.
bool 战斗人物属性::施法检测(const 功法实例& 术法) const {
    return 术法.功法数据 && 施法消耗法力(术法) <= static_cast<float>(当前法力);
}

bool 战斗人物属性::命中判定() {
    if (!敌方 || !敌方->能否闪避) return true;
    // Only a slower attacker can be dodged: 遁速 60 against 80 gives 0.75 and a dodge chance of
    // 0.25. A defender with 遁速 0 counts as equally fast, which avoids dividing by zero.
    const float 比 =
        敌方->遁速 == 0 ? 1.0f : static_cast<float>(遁速) / static_cast<float>(敌方->遁速);
    const float 闪避率 = 比 < 1.0f ? 1.0f - 比 : 0.0f;
    return engine::random::value() >= 闪避率;
}

void 战斗人物属性::施法(功法实例& 术法) {
    if (!能否施法 || !施法检测(术法)) return;
    const 功法数据& 数据 = *术法.功法数据;
    当前法力 -= static_cast<int>(施法消耗法力(术法));
    发布事件(触发回调点::施法时);
    if (数据.类型 == 功法类型::辅助) {
        const int 原护体 = 护体值;
        应用附加(数据, 术法.等级, 境界);
        日志(人名(人物名称) + "释放「<color=blue>" + 数据.名称 + "</color>」" +
             (护体值 > 原护体 ? engine::format("（护体+{0}）", 护体值 - 原护体) : ""));
    } else if (数据.类型 == 功法类型::攻击) {
        攻击(数据, 术法.等级, nullptr,
             人名(人物名称) + "释放「<color=blue>" + 数据.名称 + "</color>」", 境界);
    }
    术法.剩余冷却回合 += 按等级取值(数据.冷却, 术法.等级);
}

// Unlike 施法, this takes no mana, sets no cooldown and publishes no 施法时. Level and realm come from
// the slot.
void 战斗人物属性::法宝施法(战斗法宝格子& 格子, const 法宝数据& 法宝) {
    if (!法宝.术法) return;
    const 功法数据& 术法 = *法宝.术法;
    const int 等级 = 格子.施法等级;
    if (术法.类型 == 功法类型::辅助) {
        应用附加(术法, 等级, 格子.法宝境界);
    } else if (术法.类型 == 功法类型::攻击) {
        const std::string 前缀 = 人名(人物名称) + "的<color=green>" + 法宝.物品名 +
                                 "</color>释放「<color=blue>" + 术法.名称 + "</color>」";
        攻击(术法, 等级, &格子, 前缀, 格子.法宝境界);
    }
}

void 战斗人物属性::攻击(const 功法数据& 术法, int 等级, const 战斗法宝格子* 格子,
                        const std::string& 前缀, int buff等级) {
    if (!敌方) return;
    const bool 必中 = !格子 && 术法.必中;
    for (int 次 = 0; 次 < 按等级取值(术法.攻击次数, 等级); ++次) {
        if (!必中 && !命中判定()) {
            日志(前缀 + "被" + 人名(敌方->人物名称) + "闪避");
            敌方->状态文本("闪避", 黄色);
            continue;
        }
        发布事件(触发回调点::攻击命中时);
        // Read after the hit event: a passive fired by it may have raised the power.
        const int 威力 = 格子 ? 格子->法宝威力 : 施法威力 + 灵根;
        const float 比例 = static_cast<float>(威力) / 100.0f;
        const int 伤害 =
            static_cast<int>(比例 * static_cast<float>(按等级取值(术法.施法威力, 等级)));
        敌方->记录受击(前缀 + engine::format(伤害格式, 敌方->人物名称, 伤害), 伤害);
        应用附加(术法, 等级, buff等级);
    }
}

// The two levels differ: 等级 is the 0-based technique level and sets how many buffs and turns are
// given, while buff等级 is a 1-based realm and sets each buff's strength.
void 战斗人物属性::应用附加(const 功法数据& 术法, int 等级, int buff等级) {
    for (const buff效果& 附加 : 术法.buff数据) {
        if (!附加.附加buff) continue;
        战斗人物属性* 目标 = 附加.附加buff->buff类型 == buff种类::增益 ? this : 敌方;
        if (!目标) continue;
        for (int 次 = 0; 次 < 按等级取值(附加.buff个数, 等级); ++次) {
            目标->添加Buff(*附加.附加buff, buff等级, 按等级取值(附加.buff回合, 等级));
        }
    }
}

void 战斗人物属性::记录受击(const std::string& 行, int 伤害) {
    战斗管理器* 管理器 = 战斗管理器::实例();
    const std::size_t 序 = 管理器 ? 管理器->日志文本.size() : 0;
    日志(行);
    // Added to the line afterwards: the hit's own events may log more lines first.
    const int 抵消 = 受到伤害(伤害);
    if (抵消 > 0 && 管理器 && 序 < 管理器->日志文本.size())
        管理器->日志文本[序] += engine::format("（护体抵消{0}）", 抵消);
}

int 战斗人物属性::受到伤害(int 伤害) {
    战斗管理器* 管理器 = 战斗管理器::实例();
    if (管理器 && 管理器->结束战斗) return 0;
    int 抵消 = 0;
    发布事件(触发回调点::被攻击命中时);
    if (护体值 > 0) {
        const int 吸收 = std::min(护体值, 伤害);
        护体值 = std::max(0, 护体值 - 吸收);
        状态文本(engine::format("护体-{0}", 吸收), 蓝色);
        if (护体值 == 0 && 管理器) 管理器->生成特效("破体", 状态文本父物体);
        if (表现) 表现->触发护盾受击效果();
        伤害 -= 吸收;
        抵消 = 吸收;
    }
    if (伤害 > 0) {
        const int 损失 = std::max(1, 伤害 - 5 * 体魄);
        当前气血 -= 损失;
        if (表现) 表现->触发血量受击效果();
        状态文本(engine::format("气血-{0}", 损失), 红色);
    }
    if (管理器) 管理器->血量检测();
    return 抵消;
}

void 战斗人物属性::添加Buff(const buff数据& buff, int 等级, int 回合) {
    if (buff.buff类型 == buff种类::减益) {
        if (buff.抵抗判定) {
            const int 施加者命中 = 敌方 ? 敌方->异常命中 : 0;
            // The opponent is taken as the source of the debuff. 异常命中 120 against 异常抵抗 50 gives
            // 70, and a roll of 70 or more resists; at 0 the debuff is resisted every time.
            const int 命中率 = std::max(0, 施加者命中 - 异常抵抗);
            if (engine::random::range(0, 101) >= 命中率) {
                状态文本("抵抗", 黄色);
                return;
            }
        }
        // Published for the receiving side, so its passives answer and not those of the opponent.
        发布事件(触发回调点::施加debuff时);
    }
    // A one-time buff fires once and never enters the list, so it has no icon, no countdown and no
    // reversal.
    if (buff.一次性buff) {
        std::make_shared<buff实例>(buff, 等级, *this, 回合)->触发效果();
    } else {
        const auto 同效果 = std::ranges::find_if(
            buff列表, [&](const auto& 已有) { return 已有->数据->buff效果 == buff.buff效果; });
        // Buffs match by effect, not by definition, and the first match decides about stacking. If
        // it does not stack, only its turns grow, 3 left plus 2 new making 5, and its own level
        // and strength stay.
        if (同效果 == buff列表.end() || (*同效果)->数据->是否叠加) {
            auto 新buff = std::make_shared<buff实例>(buff, 等级, *this, 回合);
            // Listed before it fires, so an effect that walks or clears the buffs already finds
            // this one.
            buff列表.push_back(新buff);
            if (buff.buff触发类型) 新buff->触发效果();
            if (表现) 表现->生成BuffUI(新buff);
        } else {
            (*同效果)->剩余回合 += 回合;
        }
    }
    状态文本(buff.buff名称, buff.buff类型);
}

void 战斗人物属性::回合结束() {
    // The count drops before the effect fires and removal comes last, so a buff with 2 turns that
    // fires each turn does so twice, at 1 and at 0. Buffs with 触发类型 set fired when added and are
    // only counted down here.
    逆序遍历buff([&](const std::shared_ptr<buff实例>& buff) {
        if (!buff->数据->永久buff) --buff->剩余回合;
        if (!buff->数据->buff触发类型) buff->触发效果();
        // Also a buff that was added with no turns at all (it would never reach 0).
        if (buff->剩余回合 <= 0) buff->移除buff();
    });
    for (const auto& 术法 : 已装配术法)
        术法->剩余冷却回合 = std::max(0, 术法->剩余冷却回合 - 1);
    当前进度 = 0;
    // Published last, so buffs added by passives in answer do not lose a turn in the walk above.
    发布事件(触发回调点::回合开始时);
}

// ---- Passive effects ----

void 战斗人物属性::被动效果(const 战斗事件参数& 事件) {
    if (事件.触发者 != this) return;
    // By index: a passive may raise nested events while the list is walked.
    for (std::size_t i = 0; i < 被动效果列表.size(); ++i) {
        被动效果实例& 被动 = 被动效果列表[i];
        // 应用中 keeps a passive from setting itself off again through the events its own buffs
        // raise.
        if (被动.数据->触发事件 != 事件.回调点 || 被动.应用中) continue;
        // With 触发次数 3 the first two matching events only count. If the condition then fails, the
        // counter is not reset, so the next matching event tests it again.
        if (++被动.触发次数 < 被动.数据->触发次数) continue;
        if (!满足触发条件(被动)) continue;
        被动.应用中 = true;
        应用被动效果(被动);
        // Indexed afresh because nested calls may have grown the list and left the reference above
        // dangling.
        被动效果列表[i].应用中 = false;
        日志(人名(人物名称) + "触发" + 被动效果列表[i].被动描述);
        被动效果列表[i].触发次数 = 0;
    }
}

bool 战斗人物属性::满足触发条件(const 被动效果实例& 被动) {
    const ::被动效果& 定义 = *被动.数据;
    switch (定义.触发类型) {
        case 触发类型::无条件:
            return true;
        case 触发类型::buff层数:
            return 检查Buff层数(被动);
        case 触发类型::属性值触发:
            // Holds at or below the threshold: with 触发数值 20 a value of 20 still triggers.
            return 属性查询(定义.触发属性) <= static_cast<float>(定义.触发数值);
        case 触发类型::概率触发:
            return engine::random::range(0, 101) <= 定义.触发数值;
    }
    return false;
}

bool 战斗人物属性::检查Buff层数(const 被动效果实例& 被动) const {
    // Looks at single buffs and does not add them up: two stacked ones with 2 turns each do not
    // meet a threshold of 3.
    return std::ranges::any_of(buff列表, [&](const auto& buff) {
        return buff->数据 == 被动.数据->触发buff && buff->剩余回合 >= 被动.数据->触发数值;
    });
}

void 战斗人物属性::应用被动效果(const 被动效果实例& 被动) {
    if (!被动.添加buff) return;
    战斗人物属性* 目标 = 被动.添加buff->buff类型 == buff种类::增益 ? this : 敌方;
    if (!目标) return;
    for (int 次 = 0; 次 < 被动.添加buff数; ++次)
        目标->添加Buff(*被动.添加buff, 境界, 被动.添加回合数);
}

// ---- Attributes by name ----

float 战斗人物属性::属性查询(std::string_view 属性) const {
    const auto 位置 = 查询表().find(属性);
    if (位置 == 查询表().end()) throw std::invalid_argument("未知属性: " + std::string(属性));
    return 位置->second(*this);
}

bool 战斗人物属性::可查询属性(std::string_view 属性) {
    return 查询表().contains(属性);
}

void 战斗人物属性::改变属性(std::string_view 属性, int 值) {
    if (改变修士属性(*this, 属性, 值, true)) return;
    engine::log::warning("未处理的属性变更: " + std::string(属性));
}

void 战斗人物属性::使用丹药(std::string_view 属性, float 数值, int 丹药境界) {
    for (const auto& 资源 : 属性表::资源池行) {
        if (属性 != 资源.当前名) continue;
        int& 当前 = this->*资源.当前;
        const int 上限 = this->*资源.上限;
        const int 量 = static_cast<int>(数值);
        if (丹药境界 >= 境界) {
            当前 = std::min(上限, 当前 + 量);
        } else {
            // Halved in whole numbers, so 25 restores 12, and like the full dose it stops at the
            // maximum.
            当前 = std::min(上限, 当前 + 量 / 2);
            提示::显示("服用低于自身境界的丹药效果减半");
        }
        return;
    }
}

// ---- Buff list ----

bool 战斗人物属性::持有buff(const buff实例& buff) const {
    return std::ranges::any_of(buff列表, [&](const auto& 已有) { return 已有.get() == &buff; });
}

// Found by address, as in 持有buff. The list may be the last owner, so a buff that removes itself
// must hold its own reference, as 移除buff does.
void 战斗人物属性::从列表移除(const buff实例& buff) {
    std::erase_if(buff列表, [&](const auto& 已有) { return 已有.get() == &buff; });
}

// ---- Messages ----

void 战斗人物属性::日志(const std::string& 文本) const {
    // Without a battle controller the text is dropped, so a combatant also works outside a battle.
    if (战斗管理器* 管理器 = 战斗管理器::实例()) 管理器->生成日志文本(文本);
}

void 战斗人物属性::状态文本(const std::string& 文本, int 颜色代码) const {
    if (战斗管理器* 管理器 = 战斗管理器::实例())
        管理器->生成状态文本(文本, 颜色代码, 状态文本父物体);
}

float 战斗人物属性::出手进度条() const {
    战斗管理器* 管理器 = 战斗管理器::实例();
    return 管理器 ? static_cast<float>(管理器->出手进度条) : 0.0f;
}

void 战斗人物属性::发布事件(触发回调点 回调点) {
    事件系统::触发事件<战斗事件参数>(触发回调, 战斗事件参数{回调点, this});
}
