#pragma once
// Every number a cultivator carries, declared once. The player state, its save record,
// the battle copy (战斗人物属性) and the enemy template take their members from this table,
// and the save file lists the rows' keys in the rows' order: adding an attribute is one
// row here, plus the save's key count checked in save_record.cpp (a new key changes the
// file, so the tests that pin the file change with it).
//
// Four kinds of row, in the order the save file lists them:
//   属性(member, new-game value, change name, battle asks by, battle copy, uses) — what a
//        cultivator fights with (修士属性): the player, every combatant and every enemy
//        template have it.
//        change name: the name 改变属性 adds to it by (无: not by name; a pool's maximum
//        and current value change through 资源池行 instead).
//        battle asks by: the name a combatant's 属性查询 answers it under (无: none).
//        battle copy: 双方 — copied from the player and from a map enemy into a battle;
//        玩家方 — from the player only; 不入战斗 — never.
//   数值(member, save key, new-game value, change, uses) — the player's own numbers
//        (玩家数值). change: 不可 / 加减 / 加减不低于零, by the member's name.
//   字段(type, member, new-game value) — the player's own saved values that are not numbers.
//   存档专用(type, member) — keys only the save record keeps (see save_record.h).
// The guide's keys come last, so an older save reads them as false and empty: 新手引导中
// (the guided first life is under way; a new game starts it, an older save counts as
// guided), 已完成引导 (the ids of the guide's steps done), 入境须知 (the realm's entry
// notice still shows). 幻境历程 is the run history, 图鉴 the codex
// (data/life_records.h).
// uses, by the member's name: 可问 — the player's 查询属性 answers it; 敌人 — an enemy
// template reads it from its content record; 成长 — the growth tables may set it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/life_records.h"

namespace 属性表 {
inline constexpr const char* 无 = nullptr;
enum 战斗复制 { 双方, 玩家方, 不入战斗 };
enum 改变方式 { 不可, 加减, 加减不低于零 };
enum 用途 { 可问 = 1, 敌人 = 2, 成长 = 4 };
}  // namespace 属性表

// clang-format off
#define XUANMING_ATTRIBUTE_TABLE(属性, 数值, 字段, 存档专用) \
    数值(立绘编号,             "立绘编号",             0,    不可,         0)           \
    数值(可装配核心功法数,     "可装配核心功法数",     2,    不可,         成长)        \
    数值(可装配术法数,         "可装配术法数",         3,    不可,         成长)        \
    字段(std::string, 姓名,   "逆命者")                                                 \
    存档专用(std::string, 人物头像路径)                                                 \
    数值(寿命,                 "寿命",                 100,  不可,         成长)        \
    数值(已用寿命,             "已用寿命",             20,   不可,         成长)        \
    属性(灵根,     5,   无,         无,             玩家方,   可问 | 敌人 | 成长)       \
    数值(观看广告次数,         "广告次数",             0,    不可,         0)           \
    数值(属性点,               "属性点",               10,   不可,         0)           \
    字段(bool,        新存档, true)                                                     \
    属性(气血上限, 150, 无,         "气血上限",     双方,     可问 | 敌人 | 成长)       \
    属性(当前气血, 150, 无,         "当前气血",     双方,     可问)                     \
    属性(法力上限, 500, 无,         "法力上限",     双方,     可问 | 敌人 | 成长)       \
    属性(当前法力, 500, 无,         "当前法力",     双方,     可问)                     \
    属性(神识上限, 5,   无,         "神识上限",     双方,     可问 | 敌人 | 成长)       \
    属性(当前神识, 5,   无,         "当前神识",     双方,     可问)                     \
    属性(丹毒上限, 10,  无,         "丹毒上限",     玩家方,   可问 | 敌人 | 成长)       \
    属性(护体值,   0,   "当前护体", "当前护体",     双方,     成长)                     \
    属性(体魄,     1,   "体魄",     "体魄",         双方,     可问 | 敌人 | 成长)       \
    属性(遁速,     100, "遁速",     "遁速",         双方,     可问 | 敌人 | 成长)       \
    属性(施法速度, 100, "施法速度", 无,             双方,     可问 | 敌人 | 成长)       \
    属性(悟性,     1,   "悟性",     "悟性",         双方,     可问 | 敌人 | 成长)       \
    属性(施法消耗, 100, "施法消耗", "施法消耗",     双方,     可问 | 敌人 | 成长)       \
    属性(异常抵抗, 12,  "异常抵抗", "异常抵抗",     双方,     可问 | 敌人 | 成长)       \
    属性(异常命中, 102, "异常命中", 无,             双方,     可问 | 敌人 | 成长)       \
    属性(施法威力, 100, "施法威力", "术法威力加成", 双方,     可问 | 敌人 | 成长)       \
    数值(当前修为,             "当前修为",             0,    加减不低于零, 成长)        \
    数值(等级,                 "等级",                 1,    不可,         0)           \
    数值(升级所需修为,         "升级所需修为",         1000, 不可,         成长)        \
    数值(境界,                 "境界",                 1,    不可,         可问 | 成长) \
    数值(刷新次数,             "刷新次数",             3,    不可,         成长)        \
    属性(福缘,     1,   "福缘",     无,             不入战斗, 可问 | 成长)              \
    数值(灵石,                 "灵石",                 500,  加减,         可问)        \
    数值(累积进幻境次数,       "累积进幻境次数",       0,    不可,         可问)        \
    数值(累积击杀数,           "累积击杀数",           0,    不可,         可问)        \
    数值(最后领取的广告次数,   "最后领取广告次数",     0,    不可,         0)           \
    数值(历史单次带出最高价值, "历史单次带出最高价值", 0,    不可,         0)           \
    数值(累积搜刮数,           "累积搜刮数",           0,    不可,         可问)        \
    数值(炼器次数,             "炼器次数",             0,    不可,         0)           \
    数值(这世进幻境次数,       "这世进幻境次数",       0,    不可,         0)           \
    数值(这世击杀数,           "这世击杀数",           0,    不可,         0)           \
    数值(这世搜刮数,           "这世搜刮数",           0,    不可,         0)           \
    数值(这世带出价值,         "这世带出价值",         0,    不可,         0)           \
    数值(这世单次带出最高价值, "这世单次带出最高价值", 0,    不可,         0)           \
    存档专用(int,         这世真意值)                                                   \
    数值(累积带出价值,         "累积带出价值",         0,    不可,         0)           \
    数值(累积重修次数,         "累积重修次数",         -1,   不可,         可问)        \
    数值(真意值,               "真意值",               0,    加减不低于零, 0)           \
    数值(背包等级,             "背包等级",             0,    不可,         0)           \
    数值(命匣等级,             "命匣等级",             0,    不可,         0)           \
    数值(法宝袋等级,           "法宝袋等级",           0,    不可,         成长)        \
    数值(仓库等级,             "仓库等级",             0,    不可,         0)           \
    数值(累积成功撤离,         "累积成功撤离",         0,    不可,         可问)        \
    数值(灵根加点,             "灵根加点",             0,    不可,         0)           \
    数值(体魄加点,             "体魄加点",             0,    不可,         0)           \
    数值(丹毒加点,             "丹毒加点",             0,    不可,         0)           \
    数值(寿命加点,             "寿命加点",             0,    不可,         0)           \
    数值(悟性加点,             "悟性加点",             0,    不可,         0)           \
    数值(神识加点,             "神识加点",             0,    不可,         0)           \
    数值(福缘加点,             "福缘加点",             0,    不可,         0)           \
    存档专用(std::string, 食物buff)                                                     \
    数值(炼丹等级,             "炼丹等级",             0,    不可,         0)           \
    数值(炼器等级,             "炼器等级",             0,    不可,         0)           \
    数值(阵法等级,             "阵法等级",             0,    不可,         0)           \
    数值(制符等级,             "制符等级",             0,    不可,         0)           \
    数值(灵厨等级,             "灵厨等级",             0,    不可,         0)           \
    数值(炼丹经验,             "炼丹经验",             0,    不可,         0)           \
    数值(炼器经验,             "炼器经验",             0,    不可,         0)           \
    数值(阵法经验,             "阵法经验",             0,    不可,         0)           \
    数值(制符经验,             "制符经验",             0,    不可,         0)           \
    数值(灵厨经验,             "灵厨经验",             0,    不可,         0)           \
    字段(bool,        幻境未结算, false)                                                 \
    字段(bool,        新手引导中, true)                                                  \
    字段(std::vector<std::string>, 已完成引导, {})                                       \
    字段(bool,        入境须知, true)                                                    \
    字段(bool,        自动战斗, false)                                                   \
    字段(int,         战斗倍速, 1)                                                       \
    字段(int,         自动服药气血, 30)                                                  \
    字段(bool,        命匣优先拾取, false)                                               \
    字段(std::vector<幻境历程条目>, 幻境历程, {})                                         \
    字段(std::vector<图鉴条目>, 图鉴, {})
// clang-format on

#define XUANMING_TABLE_SKIP(...)

// ---- The structs the rows make ----

// What a cultivator fights with. The player state, the save record, every combatant and
// every enemy template derive from it.
struct 修士属性 {
#define XUANMING_MEMBER(成员, ...) int 成员 = 0;
    XUANMING_ATTRIBUTE_TABLE(XUANMING_MEMBER, XUANMING_TABLE_SKIP, XUANMING_TABLE_SKIP,
                             XUANMING_TABLE_SKIP)
#undef XUANMING_MEMBER
    bool operator==(const 修士属性&) const = default;

    // The values of a new game.
    static 修士属性 新档();
};

// The player's own saved values; the player state and the save record derive from it.
struct 玩家数值 {
#define XUANMING_NUMBER(成员, ...) int 成员 = 0;
#define XUANMING_FIELD(类型, 成员, ...) 类型 成员{};
    XUANMING_ATTRIBUTE_TABLE(XUANMING_TABLE_SKIP, XUANMING_NUMBER, XUANMING_FIELD,
                             XUANMING_TABLE_SKIP)
#undef XUANMING_NUMBER
#undef XUANMING_FIELD
    bool operator==(const 玩家数值&) const = default;

    // The values of a new game.
    static 玩家数值 新档();
};

// ---- The rows as data, for the code that walks them ----

namespace 属性表 {

struct 属性条目 {
    const char* 名称;
    int 修士属性::*成员;
    int 新档值;
    const char* 改变名;
    const char* 战斗查询名;
    战斗复制 战斗;
    int 用途;

    bool 可(属性表::用途 u) const { return (用途 & u) != 0; }
};

inline constexpr 属性条目 属性行[]{
#define XUANMING_ROW(成员, 新档值, 改变名, 战斗查询名, 战斗, 用途) \
    {#成员, &修士属性::成员, 新档值, 改变名, 战斗查询名, 战斗, 用途},
    XUANMING_ATTRIBUTE_TABLE(XUANMING_ROW, XUANMING_TABLE_SKIP, XUANMING_TABLE_SKIP,
                             XUANMING_TABLE_SKIP)
#undef XUANMING_ROW
};

struct 数值条目 {
    const char* 名称;
    const char* 键;  // in the save file
    int 玩家数值::*成员;
    int 新档值;
    改变方式 改变;
    int 用途;

    bool 可(属性表::用途 u) const { return (用途 & u) != 0; }
};

inline constexpr 数值条目 数值行[]{
#define XUANMING_ROW(成员, 键, 新档值, 改变, 用途) {#成员, 键, &玩家数值::成员, 新档值, 改变, 用途},
    XUANMING_ATTRIBUTE_TABLE(XUANMING_TABLE_SKIP, XUANMING_ROW, XUANMING_TABLE_SKIP,
                             XUANMING_TABLE_SKIP)
#undef XUANMING_ROW
};

// A pool: a current value held between 0 and its maximum.
struct 资源池 {
    std::string_view 当前名;
    std::string_view 百分比名;  // the change by a percentage of the maximum
    std::string_view 上限名;
    int 修士属性::*当前;
    int 修士属性::*上限;
};

inline constexpr 资源池 资源池行[]{
    {"当前气血", "当前气血百分比", "气血上限", &修士属性::当前气血, &修士属性::气血上限},
    {"当前法力", "当前法力百分比", "法力上限", &修士属性::当前法力, &修士属性::法力上限},
    {"当前神识", "当前神识百分比", "神识上限", &修士属性::当前神识, &修士属性::神识上限},
};

// current + change, never below 0 nor above the maximum.
inline void 改变当前值(int& 当前, int 上限, int 变化) {
    const int 结果 = 当前 + 变化;
    当前 = 结果 < 0 ? 0 : std::min(上限, 结果);
}

}  // namespace 属性表

// Changes an attribute by name the way the player and a combatant both do: a pool's
// current value stays between 0 and its maximum, the other attributes add. 战斗中 leaves
// out what never enters a battle. False (and nothing changes) for a name that is not an
// attribute change.
bool 改变修士属性(修士属性& 修士, std::string_view 名称, int 值, bool 战斗中);
