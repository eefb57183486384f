#pragma once
// Technique definitions: core techniques, spells and treasure spells share one record with
// per-level arrays indexed by the 0-based level of a 功法实例.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct buff数据;
struct 被动效果;

enum class 功法类型 { 功法 = 0, 攻击 = 1, 辅助 = 2 };
inline constexpr std::array<std::string_view, 3> 功法类型名称表{"功法", "攻击", "辅助"};

// An extra attribute of a technique; "{属性名称}" in the description shows its value.
struct 功法附加属性 {
    std::string 属性名称;
    std::vector<int> 属性值;  // per level
};

// A buff the technique applies, with its rounds and stacks per level.
struct buff效果 {
    const buff数据* 附加buff = nullptr;
    std::vector<int> buff回合;  // per level
    std::vector<int> buff个数;  // per level

    // Same buff definition (by identity) and element-wise equal arrays.
    bool operator==(const buff效果&) const = default;
    // 17, then ×23 + each part's hash, wrapping in 32 bits; equal records hash alike.
    std::int32_t 哈希值() const;
};

template <>
struct std::hash<buff效果> {
    std::size_t operator()(const buff效果& 效果) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(效果.哈希值()));
    }
};

struct 功法数据 {
    std::string 资源名;  // shown by the technique loadout panel
    int ID = 0;
    std::string 名称;  // the registry key; saves name techniques by it
    std::string 描述;  // template with placeholders, see 功法实例::获取功法描述
    功法类型 类型 = 功法类型::功法;
    std::string 图标;
    std::vector<int> 施法威力;
    std::vector<int> 护体值;
    std::vector<int> 法力消耗;
    std::vector<int> 冷却;
    std::vector<int> 攻击次数;
    std::vector<功法附加属性> 附加属性;
    std::vector<buff效果> buff数据;  // entry i pairs with 被动效果[i]
    int 最高等级 = 0;                // levels run 0..最高等级
    int 品阶 = 1;                    // 1..4
    bool 必中 = false;
    std::string 关键属性;
    std::vector<const ::被动效果*> 被动效果;

    bool 是术法() const { return 类型 != 功法类型::功法; }
};
