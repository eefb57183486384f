#pragma once
// Buff definitions. A buff names its effect routine by string (buff效果) and carries its
// magnitude per level; the battle's buff instance picks the level from the caster's realm.
#include <string>
#include <vector>

// buff数据::buff类型 values.
namespace buff种类 {
inline constexpr int 增益 = 1;  // placed on the caster, shown blue
inline constexpr int 减益 = 2;  // placed on the opponent, may be resisted, shown red
}  // namespace buff种类

struct buff数据 {
    std::string 资源名;
    int buffID = 0;
    std::string buff描述;
    std::string buff名称;  // the registry key; effects count layers by it
    bool 一次性buff = false;
    bool 永久buff = false;
    int buff类型 = 0;
    std::string buff效果;       // the effect routine's name
    std::vector<int> 基础数值;  // per level
    bool 是否叠加 = false;
    bool buff触发类型 = false;  // true: fires once on addition and is reversed on removal
    bool 抵抗判定 = false;
};
