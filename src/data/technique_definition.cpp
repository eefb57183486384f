#include "data/technique_definition.h"

namespace {
// Arithmetic in unsigned 32 bits wraps the way the hash is defined to.
std::uint32_t 数组哈希(const std::vector<int>& 数组) {
    if (数组.empty()) return 0;
    std::uint32_t h = 17;
    for (int 值 : 数组)
        h = h * 31u + static_cast<std::uint32_t>(值);
    return h;
}

std::uint32_t 身份哈希(const void* 对象) {
    const auto 地址 = reinterpret_cast<std::uintptr_t>(对象);
    return static_cast<std::uint32_t>(地址 ^ (地址 >> 32));
}
}  // namespace

std::int32_t buff效果::哈希值() const {
    std::uint32_t h = 17;
    h = h * 23u + 身份哈希(附加buff);
    h = h * 23u + 数组哈希(buff回合);
    h = h * 23u + 数组哈希(buff个数);
    return static_cast<std::int32_t>(h);
}
