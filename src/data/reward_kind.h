#pragma once
// The kinds of reward an event choice, an advertisement milestone or a redeem code gives.
#include <array>
#include <string_view>

enum class 奖励类型 { 物品 = 0, 属性点 = 1, 灵石 = 2, 物品和灵石 = 3, 容器 = 4 };
inline constexpr std::array<std::string_view, 5> 奖励类型名称表{"物品", "属性点", "灵石",
                                                                "物品和灵石", "容器"};
