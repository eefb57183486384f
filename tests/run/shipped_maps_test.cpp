// The shipped maps keep to the shape the world is written for: two or three open areas of
// 12 to 20 nodes with loops, one or two indoor areas, one key route and one hidden route,
// the countdown evacuation near the start, the kill-count one, one or two regular ones on
// far nodes, neighbours a few map units apart.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "data/item_registry.h"
#include "data/map_template.h"

namespace {

// Route steps from the start to each node of the start area.
std::map<std::string, int> 步数(const 地图区域定义& 区, const std::string& 起点) {
    std::map<std::string, const 地图节点定义*> 按名;
    for (const auto& n : 区.节点)
        按名[n.名称] = &n;
    std::map<std::string, int> 距离{{起点, 0}};
    std::vector<std::string> 待走{起点};
    for (std::size_t i = 0; i < 待走.size(); ++i)
        for (const auto& 邻 : 按名.at(待走[i])->可前往节点)
            if (距离.try_emplace(邻, 距离[待走[i]] + 1).second) 待走.push_back(邻);
    return 距离;
}

TEST(发行地图Test, EveryOpenRealmKeepsToTheShapeOfTheWorld) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    int 开放 = 0;
    for (const 幻境数据* 幻境 : 物品数据管理器::实例().定义().幻境.全部()) {
        if (!幻境->地图预制体) {
            EXPECT_EQ(幻境->地图名称, "九幽魔渊");
            continue;
        }
        ++开放;
        const 地图模板& 地图 = *幻境->地图预制体;
        SCOPED_TRACE(地图.资源名);
        int 室外 = 0, 室内 = 0, 钥匙 = 0, 隐藏 = 0;
        std::map<std::string, int> 撤离;
        for (const auto& 区 : 地图.区域) {
            (区.室内 ? 室内 : 室外)++;
            std::size_t 路线 = 0, 连通 = 0;
            for (const auto& n : 区.节点) {
                路线 += n.可前往节点.size();
                连通 += !n.可前往节点.empty();
                钥匙 += !n.钥匙路线.empty();
                隐藏 += !n.隐藏路线.empty();
                for (const auto& e : n.事件)
                    ++撤离[e];
                for (const auto& 邻名 : n.可前往节点) {
                    const auto* 邻 = 地图.查找节点(邻名);
                    const float 距 = std::hypot(邻->x - n.x, 邻->y - n.y);
                    EXPECT_GE(距, 2.9f) << n.名称 << " – " << 邻名;
                    EXPECT_LE(距, 6.2f) << n.名称 << " – " << 邻名;
                }
            }
            if (区.室内) continue;
            EXPECT_GE(区.节点.size(), 12u) << 区.名称;
            EXPECT_LE(区.节点.size(), 20u) << 区.名称;
            // A tree of k nodes has k - 1 routes; each route more closes a loop.
            EXPECT_GE(路线 / 2, 连通 + 1) << 区.名称 << ": fewer than two loops";
        }
        EXPECT_TRUE(室外 == 2 || 室外 == 3) << 室外;
        EXPECT_TRUE(室内 == 1 || 室内 == 2) << 室内;
        EXPECT_EQ(钥匙, 1);
        EXPECT_EQ(隐藏, 1);
        EXPECT_EQ(撤离["倒计时撤离"], 1);
        EXPECT_EQ(撤离["击杀撤离"], 1);
        EXPECT_TRUE(撤离["常规撤离"] == 1 || 撤离["常规撤离"] == 2) << 撤离["常规撤离"];
        // The countdown evacuation closes early: it sits a step or two from the start.
        const auto 距离 = 步数(*地图.查找区域(地图.初始场景), 地图.初始节点);
        for (const auto& 区 : 地图.区域)
            for (const auto& n : 区.节点)
                for (const auto& e : n.事件)
                    if (e == "倒计时撤离") {
                        ASSERT_TRUE(距离.contains(n.名称));
                        EXPECT_LE(距离.at(n.名称), 2);
                    }
    }
    EXPECT_EQ(开放, 6);
}

}  // namespace
