#pragma once
// Event definitions: the chance encounters (奇遇) a map node may hold, each a short scene
// with choices that cost something or ask a threshold and give a reward, and the three
// evacuation points, which are events by name and carry no choices.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_template.h"
#include "data/reward_kind.h"

struct 物品数据;
struct 容器数据;

enum class 代价类型 { 敌人 = 0, 属性值 = 1, 物品 = 2, 无 = 3, 门槛 = 4 };
inline constexpr std::array<std::string_view, 5> 代价类型名称表{"敌人", "属性值", "物品", "无",
                                                                "门槛"};

// One choice of an event window.
struct 事件选项 {
    std::string 选项文本;  // the button's label
    ::奖励类型 奖励类型 = ::奖励类型::属性点;
    const 物品数据* 奖励物品 = nullptr;
    const 容器数据* 奖励容器 = nullptr;
    std::string 奖励属性;
    int 增加数值 = 0;
    std::string 奖励文本;
    代价类型 代价 = 代价类型::无;
    std::string 代价属性;  // paid (属性值) or only required (门槛)
    int 减少值 = 0;
    std::string 满足代价文本;
    std::string 不满足代价文本;
};

struct 事件数据 {
    std::string 资源名;
    std::string 名称;  // the event's name on its option; the evacuation names make it one
    std::string 描述;  // the scene the window tells
    std::vector<事件选项> 事件选项组;

    bool 是撤离事件() const { return ::是撤离事件(名称); }
};
