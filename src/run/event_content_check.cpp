#include "run/event_content_check.h"

#include <string>

#include "data/event_definition.h"
#include "player/player_state.h"

加载问题列表 检查事件内容(std::span<const 事件数据* const> 事件列表) {
    加载问题列表 问题;
    for (const 事件数据* 事件 : 事件列表) {
        for (std::size_t i = 0; i < 事件->事件选项组.size(); ++i) {
            const 事件选项& c = 事件->事件选项组[i];
            const std::string 位置 = "/事件选项组/" + std::to_string(i);
            const bool 要查询 = c.代价 == 代价类型::属性值 || c.代价 == 代价类型::门槛;
            const bool 要支付 = c.代价 == 代价类型::属性值;
            if ((要查询 && !玩家数据::可查询属性(c.代价属性)) ||
                (要支付 && !玩家数据::可改变属性(c.代价属性)))
                问题.push_back({"events", 事件->资源名, 位置 + "/代价属性",
                                "玩家无法支付或查询的属性: " + c.代价属性});
            if (c.奖励类型 == 奖励类型::属性点 && !玩家数据::可改变属性(c.奖励属性))
                问题.push_back({"events", 事件->资源名, 位置 + "/奖励属性",
                                "玩家无法改变的属性: " + c.奖励属性});
        }
    }
    return 问题;
}
