#pragma once
// The scenes by build index: the order in which the game registers them.
namespace 场景编号 {
inline constexpr int 标题 = 0;
inline constexpr int 洞府 = 1;
inline constexpr int 幻境 = 2;
}  // namespace 场景编号
