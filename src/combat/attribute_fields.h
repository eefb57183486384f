#pragma once
// Attribute pieces the combatant's attribute change and its buff effects share.
#include <algorithm>
#include <string_view>
#include <utility>

#include "combat/combatant.h"

// Attributes both change by simple addition.
inline constexpr std::pair<std::string_view, int 战斗人物属性::*> 可加减属性表[]{
    {"遁速", &战斗人物属性::遁速},         {"施法威力", &战斗人物属性::施法威力},
    {"施法速度", &战斗人物属性::施法速度}, {"异常命中", &战斗人物属性::异常命中},
    {"异常抵抗", &战斗人物属性::异常抵抗}, {"施法消耗", &战斗人物属性::施法消耗},
    {"体魄", &战斗人物属性::体魄},         {"悟性", &战斗人物属性::悟性},
};

inline int* 可加减属性(战斗人物属性& 人物, std::string_view 名称) {
    for (const auto& [名, 字段] : 可加减属性表) {
        if (名 == 名称) return &(人物.*字段);
    }
    return nullptr;
}

// A current value (health, mana, divine sense) with its maximum.
struct 当前与上限 {
    std::string_view 当前名;
    std::string_view 百分比名;  // the change by a percentage of the maximum
    std::string_view 上限名;
    int 战斗人物属性::*当前;
    int 战斗人物属性::*上限;
};

inline constexpr 当前与上限 资源属性表[]{
    {"当前气血", "当前气血百分比", "气血上限", &战斗人物属性::当前气血, &战斗人物属性::气血上限},
    {"当前法力", "当前法力百分比", "法力上限", &战斗人物属性::当前法力, &战斗人物属性::法力上限},
    {"当前神识", "当前神识百分比", "神识上限", &战斗人物属性::当前神识, &战斗人物属性::神识上限},
};

// current + change, never below 0 nor above the maximum.
inline void 改变当前值(int& 当前, int 上限, int 变化) {
    const int 结果 = 当前 + 变化;
    当前 = 结果 < 0 ? 0 : std::min(上限, 结果);
}
