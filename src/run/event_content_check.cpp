#include "run/event_content_check.h"

#include <string>

#include "data/definition_store.h"
#include "data/event_definition.h"
#include "player/player_state.h"

namespace {

void 检查属性(const 事件数据& 事件, 加载问题列表& 问题) {
    for (std::size_t i = 0; i < 事件.事件选项组.size(); ++i) {
        const 事件选项& c = 事件.事件选项组[i];
        const std::string 位置 = "/事件选项组/" + std::to_string(i);
        // A threshold is only read, while a cost is also written, so an attribute that can be
        // queried but not changed is valid for a threshold only.
        const bool 要查询 = c.代价 == 代价类型::属性值 || c.代价 == 代价类型::门槛;
        const bool 要支付 = c.代价 == 代价类型::属性值;
        if ((要查询 && !玩家数据::可查询属性(c.代价属性)) ||
            (要支付 && !玩家数据::可改变属性(c.代价属性)))
            问题.push_back({"events", 事件.资源名, 位置 + "/代价属性",
                            "玩家无法支付或查询的属性: " + c.代价属性});
        if (c.奖励类型 == 奖励类型::属性点 && !玩家数据::可改变属性(c.奖励属性))
            问题.push_back(
                {"events", 事件.资源名, 位置 + "/奖励属性", "玩家无法改变的属性: " + c.奖励属性});
    }
}

void 检查地图事件(const 地图模板& 地图, const 定义库& 库, 加载问题列表& 问题) {
    for (const std::string& 名称 : 地图.所有事件) {
        if (!库.事件.查找(名称))
            问题.push_back({"maps", 地图.资源名, "/所有事件", "找不到事件 \"" + 名称 + "\""});
        else if (是撤离事件(名称))
            问题.push_back({"maps", 地图.资源名, "/所有事件", "撤离点只放在指定节点上: " + 名称});
    }
    for (const 地图区域定义& 区域 : 地图.区域)
        for (const 地图节点定义& 节点 : 区域.节点)
            for (const std::string& 名称 : 节点.事件)
                if (!库.事件.查找(名称))
                    问题.push_back(
                        {"maps", 地图.资源名, "/区域", 节点.名称 + " 的事件不存在: " + 名称});
}

}  // namespace

加载问题列表 检查事件内容(const 定义库& 库) {
    加载问题列表 问题;
    for (const 事件数据* 事件 : 库.事件.全部())
        检查属性(*事件, 问题);
    for (const 地图模板* 地图 : 库.地图.全部())
        检查地图事件(*地图, 库, 问题);
    return 问题;
}
