#pragma once
// The window's texture layout: a 32-bit word per pixel, alpha in the top byte, then red,
// green, blue; a clear pixel is all zero. The renderer copies pictures into it, and a raster
// kept in the cache is stored in it, so a background is read straight into its texture.
#include <cstdint>

namespace engine {

inline std::uint32_t argb_of(const std::uint8_t* rgba) {
    return rgba[3] == 0 ? 0
                        : std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 |
                              std::uint32_t{rgba[1]} << 8 | rgba[2];
}

inline void rgba_of(std::uint32_t argb, std::uint8_t* rgba) {
    rgba[0] = static_cast<std::uint8_t>(argb >> 16);
    rgba[1] = static_cast<std::uint8_t>(argb >> 8);
    rgba[2] = static_cast<std::uint8_t>(argb);
    rgba[3] = static_cast<std::uint8_t>(argb >> 24);
}

}  // namespace engine
