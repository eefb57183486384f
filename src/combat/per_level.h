#pragma once
// Per-level arrays of definitions are read through this: an index outside the array (a
// realm above the authored levels, a broken record) reads 0 instead of running off the end.
#include <cstddef>
#include <vector>

inline int 按等级取值(const std::vector<int>& 数组, int 等级) {
    return 等级 >= 0 && static_cast<std::size_t>(等级) < 数组.size() ? 数组[等级] : 0;
}
