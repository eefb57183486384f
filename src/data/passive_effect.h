#pragma once
// Passive effect definitions: a condition tested at a battle trigger point.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct buff数据;

enum class 触发类型 { 无条件 = 0, buff层数 = 1, 属性值触发 = 2, 概率触发 = 3 };

enum class 触发回调点 {
    攻击命中时 = 0,
    被攻击命中时 = 1,
    施法时 = 2,
    击破护体时 = 3,
    开局时 = 4,
    添加buff时 = 5,
    施加debuff时 = 6,
    回合开始时 = 7,
};

// Member names in enum order; a trigger point's name is also its display text.
inline constexpr std::array<std::string_view, 4> 触发类型名称表{"无条件", "buff层数", "属性值触发",
                                                                "概率触发"};
inline constexpr std::array<std::string_view, 8> 触发回调点名称表{
    "攻击命中时", "被攻击命中时", "施法时",       "击破护体时",
    "开局时",     "添加buff时",   "施加debuff时", "回合开始时"};

inline std::string_view 触发回调点名称(触发回调点 点) {
    const auto 序号 = static_cast<std::size_t>(点);
    return 序号 < 触发回调点名称表.size() ? 触发回调点名称表[序号] : std::string_view{};
}

struct 被动效果 {
    std::string 资源名;  // passive-effect lines in the loadout panel show this name
    int 被动效果ID = 0;
    std::string 被动效果名称;
    ::触发类型 触发类型 = ::触发类型::无条件;
    int 触发次数 = 0;                    // occurrences counted before the condition is tested
    const buff数据* 触发buff = nullptr;  // for buff层数
    std::string 触发属性;                // for 属性值触发
    int 触发数值 = 0;                    // stacks, attribute value or percent, by kind
    触发回调点 触发事件 = 触发回调点::攻击命中时;
};
