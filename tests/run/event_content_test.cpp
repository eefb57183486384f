// The start-up check of events against the player's attributes and the maps that name them.
#include <gtest/gtest.h>

#include <memory>

#include "data/definition_store.h"
#include "data/item_registry.h"
#include "run/event_content_check.h"

namespace {

std::string 全部(const 加载问题列表& 问题) {
    std::string 文本;
    for (const auto& 一个 : 问题)
        文本 += 一个.文本() + "\n";
    return 文本;
}

TEST(事件内容检查, 发布的事件与地图都通过) {
    // The shipped definitions must load without a problem first, or the check below would judge an
    // incomplete store.
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    const auto 问题 = 检查事件内容(物品数据管理器::实例().定义());
    EXPECT_TRUE(问题.empty()) << 全部(问题);
}

TEST(事件内容检查, 未知属性与缺失或误放的事件都被指出) {
    定义库 库;
    auto 事件 = std::make_unique<事件数据>();
    事件->资源名 = 事件->名称 = "古井";
    事件选项 付;
    付.选项文本 = "投钱";
    付.代价 = 代价类型::属性值;
    付.代价属性 = "铜钱";
    付.减少值 = 1;
    付.奖励属性 = "仙缘";
    付.增加数值 = 1;
    // One option with two unknown attributes gives two problems, both under index 0.
    事件->事件选项组 = {付};
    库.事件.添加(std::move(事件));
    auto 撤离 = std::make_unique<事件数据>();
    撤离->资源名 = 撤离->名称 = "常规撤离";
    库.事件.添加(std::move(撤离));
    auto 地图 = std::make_unique<地图模板>();
    地图->资源名 = "小山";
    // 古井 is in the store and passes; 常规撤离 is there too, yet is refused in this list; 没有的事件 was
    // never added.
    地图->所有事件 = {"古井", "常规撤离", "没有的事件"};
    地图节点定义 井边;
    井边.名称 = "井边";
    井边.事件 = {"又一个"};
    地图区域定义 山脚;
    山脚.名称 = "山脚";
    山脚.节点 = {井边};
    地图->区域 = {山脚};
    库.地图.添加(std::move(地图));

    const auto 问题 = 检查事件内容(库);
    // Compared by index, so the order counts: options first, then the map's list in its own order,
    // then the nodes of its areas.
    const std::vector<std::pair<std::string, std::string>> 期望{
        {"/事件选项组/0/代价属性", "铜钱"},
        {"/事件选项组/0/奖励属性", "仙缘"},
        {"/所有事件", "撤离点只放在指定节点上"},
        {"/所有事件", "没有的事件"},
        {"/区域", "井边 的事件不存在: 又一个"}};
    // Stops before the loop indexes past a shorter list.
    ASSERT_EQ(问题.size(), 期望.size()) << 全部(问题);
    for (std::size_t i = 0; i < 期望.size(); ++i) {
        EXPECT_EQ(问题[i].位置, 期望[i].first);
        EXPECT_NE(问题[i].说明.find(期望[i].second), std::string::npos) << 问题[i].说明;
    }
}

}  // namespace
