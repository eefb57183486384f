#pragma once
// How a row of choices shows the chosen one (the guild's tabs, the warehouse pages, the
// realms and their difficulties): it keeps its button's colour and the others fade.
#include "engine/math.h"

inline constexpr engine::Color 所选颜色{1, 1, 1, 1};
inline constexpr engine::Color 未选颜色{1, 1, 1, 0.55f};

inline engine::Color 选择颜色(bool 已选) {
    return 已选 ? 所选颜色 : 未选颜色;
}
