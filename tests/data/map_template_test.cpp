// Map templates load with the other definitions and are proved sound: a table of faults,
// each a small change to one good map, and the problem each one is reported with.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/item_registry.h"
#include "data/test_content.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;

// Two areas: an open valley whose start 甲 leads to 乙 (sealed route to 丁 with the key the
// fox nest drops, hidden 戊) and 丙 (the regular evacuation, the entrance to the cave).
json 好地图() {
    return json::parse(R"({
        "资源名": "试炼谷", "初始场景": "谷", "初始节点": "甲", "所有事件": ["奇遇一"],
        "区域": [
            {"名称": "谷", "背景图": "art/areas/mountains.svg", "宽": 12, "高": 20,
             "节点": [
                {"名称": "甲", "x": 2, "y": 2, "可前往节点": ["乙"], "容器": ["储物袋"]},
                {"名称": "乙", "x": 6, "y": 2, "可前往节点": ["甲", "丙"], "钥匙路线": "丁",
                 "所需钥匙": "洞府钥匙", "隐藏路线": "戊"},
                {"名称": "丙", "x": 6, "y": 6, "可前往节点": ["乙"], "进入场景": ["洞"],
                 "事件": ["常规撤离"]},
                {"名称": "丁", "x": 9, "y": 9, "容器": ["储物袋"]},
                {"名称": "戊", "x": 2, "y": 9}],
             "所有敌人": ["灵狐"], "敌人数量": [2]},
            {"名称": "洞", "背景图": "art/areas/cave.svg", "宽": 12, "高": 20, "室内": true,
             "节点": [{"名称": "石台", "x": 5, "y": 5, "容器": ["灵狐巢穴"]}]}
        ]})");
}

// Loads the map together with the test definitions, because its containers, enemies, events and
// keys are references to records in that folder. The maps subfolder matters, since a file outside
// the known kind folders is itself reported as a problem.
加载问题列表 载入(const json& 地图) {
    TempFolder 文件夹("xuanming-maps");
    std::filesystem::create_directories(文件夹.path() + "/maps");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load reads the file.
    std::ofstream(文件夹.path() + "/maps/试炼谷.json") << 地图.dump();
    return 物品数据管理器::实例().加载({测试定义文件夹(), 文件夹.path()});
}

TEST(地图模板Test, ASoundMapLoadsWithItsAreasNodesAndReferences) {
    ASSERT_TRUE(载入(好地图()).empty());
    const auto* 地图 = 物品数据管理器::实例().定义().查找<地图模板>("试炼谷");
    ASSERT_NE(地图, nullptr);
    const 地图区域定义* 区 = nullptr;
    // The second argument receives the area that holds the node, so a caller can search the whole
    // realm by node name alone.
    const auto* 乙 = 地图->查找节点("乙", &区);
    ASSERT_NE(乙, nullptr);
    EXPECT_EQ(区->名称, "谷");
    EXPECT_EQ(乙->所需钥匙, 物品数据管理器::实例().获取物品数据("洞府钥匙"));
    EXPECT_EQ(区->所有敌人.at(0), 物品数据管理器::实例().定义().查找<EnemyTemplateGroup>("灵狐"));
    EXPECT_TRUE(地图->查找区域("洞")->室内);
}

// 改 spoils a fresh good map, and 指针 is the place the problem is reported at, which need not be the
// place that was changed.
struct 坏例 {
    const char* 名称;
    void (*改)(json&);
    const char* 指针;
    const char* 说明;
};

// Returns a reference into the map, so assigning through it edits the map itself.
json& 节点(json& m, int 区, int 点) {
    return m["区域"][区]["节点"][点];
}

const 坏例 坏例表[] = {
    {"route to a missing node",
     [](json& m) {
         节点(m, 0, 0)["可前往节点"][0] = "无名";
     },
     "/区域/0/节点/0/可前往节点/0", "找不到节点 \"无名\""},
    {"route listed one way",
     [](json& m) {
         // Empties the list of 丙, but the report lands on 乙, whose entry 1 still leads to 丙 with
         // no way back.
         节点(m, 0, 2)["可前往节点"] = json::array();
     },
     "/区域/0/节点/1/可前往节点/1", "没有回到 \"乙\" 的路线"},
    {"route into another area",
     [](json& m) {
         // 甲 had one route, so the added one gets index 1, as the pointer expects.
         节点(m, 0, 0)["可前往节点"].push_back("石台");
     },
     "/区域/0/节点/0/可前往节点/1", "不在同一区域"},
    {"node nobody reaches",
     [](json& m) {
         // A braced list of pairs that start with a string becomes a JSON object, so this appends
         // one node, at index 5 after the existing five.
         m["区域"][0]["节点"].push_back({{"名称", "己"}, {"x", 1}, {"y", 1}});
     },
     "/区域/0/节点/5", "节点 \"己\" 从起点走不到"},
    {"evacuation nobody reaches",
     [](json& m) {
         // Takes the evacuation away from 丙 first, leaving the unreachable 己 as its sole holder.
         节点(m, 0, 2).erase("事件");
         m["区域"][0]["节点"].push_back({{"名称", "己"}, {"事件", {"常规撤离"}}});
     },
     "/区域/0/节点/5", "从起点走不到（撤离点）"},
    {"key the realm never gives",
     [](json& m) {
         // 筑基丹 is a real item, so the reference resolves and the fault is that nothing in this
         // realm yields it; the next case covers a name that is no item.
         节点(m, 0, 1)["所需钥匙"] = "筑基丹";
     },
     "/区域/0/节点/1/所需钥匙", "\"筑基丹\" 不在本幻境任何容器或敌人掉落中"},
    {"key that is no item",
     [](json& m) {
         节点(m, 0, 1)["所需钥匙"] = "空钥匙";
     },
     "/区域/0/节点/1/所需钥匙", "找不到引用的物品数据 \"空钥匙\""},
    {"sealed route without a key", [](json& m) { 节点(m, 0, 1).erase("所需钥匙"); },
     "/区域/0/节点/1/所需钥匙", "钥匙路线 与 所需钥匙 应同时写出"},
    {"enemy kinds and counts differ",
     [](json& m) {
         m["区域"][0]["敌人数量"] = {2, 1};
     },
     "/区域/0/敌人数量", "敌人种类与数量数组不匹配！"},
    {"first-run counts that differ from the kinds",
     [](json& m) {
         m["区域"][0]["初入敌人数量"] = {1, 0};
     },
     "/区域/0/初入敌人数量", "敌人种类与数量数组不匹配！"},
    {"a negative first-run count", [](json& m) { m["区域"][0]["初入敌人数量"] = {-1}; },
     "/区域/0/初入敌人数量/0", "数量不能为负"},
    {"enemies with nowhere to stand",
     [](json& m) {
         m["区域"][1]["所有敌人"] = {"灵狐"};
         m["区域"][1]["敌人数量"] = {1};
         节点(m, 1, 0)["前往场景"] = "谷";
         节点(m, 1, 0)["前往场景节点"] = "甲";
     },
     "/区域/1/敌人数量", "区域有敌人，却没有可放置敌人的节点"},
    {"enemies inside, where no entry faces them",
     [](json& m) {
         m["区域"][1]["所有敌人"] = {"灵狐"};
         m["区域"][1]["敌人数量"] = {1};
     },
     "/区域/1/敌人数量", "室内区域放了敌人，却无处与之交战"},
    {"passage to a missing area",
     [](json& m) {
         节点(m, 0, 2)["前往场景"] = "远方";
         节点(m, 0, 2)["前往场景节点"] = "甲";
     },
     "/区域/0/节点/2/前往场景", "\"远方\" 不是可前往的区域"},
    {"entrance to an open area",
     [](json& m) {
         节点(m, 0, 2)["进入场景"] = {"谷"};
     },
     "/区域/0/节点/2/进入场景/0", "\"谷\" 不是室内区域"},
    {"start outside the start area", [](json& m) { m["初始节点"] = "石台"; }, "/初始节点",
     "\"石台\" 不是起始区域的节点"},
    {"evacuation in the random pool", [](json& m) { m["所有事件"] = {"击杀撤离"}; }, "/所有事件/0",
     "撤离只放在节点的 事件 中"},
    {"random event on a node",
     [](json& m) {
         节点(m, 0, 2)["事件"] = {"奇遇一"};
     },
     "/区域/0/节点/2/事件/0", "节点上只放撤离"},
    {"two nodes of one name",
     [](json& m) {
         节点(m, 0, 4)["名称"] = "甲";
     },
     "/区域/0/节点/4/名称", "节点名称 \"甲\" 在本幻境中重复"},
    {"background without a size", [](json& m) { m["区域"][0]["宽"] = 0; }, "/区域/0",
     "背景图的 宽 和 高 应大于 0"},
    {"unknown field",
     [](json& m) {
         节点(m, 0, 0)["坐标"] = 1;
     },
     "/区域/0/节点/0/坐标", ""},
};

TEST(地图模板Test, EachFaultIsReportedWithItsPlace) {
    for (const 坏例& 例 : 坏例表) {
        // Rebuilt for each case, so changes never add up from one case to the next.
        json 地图 = 好地图();
        例.改(地图);
        const 加载问题列表 问题 = 载入(地图);
        bool 找到 = false;
        std::string 全部;
        for (const auto& p : 问题) {
            全部 += p.文本() + "\n";
            const std::string 文本 = p.文本();
            // The colon after the pointer ends the match, so /区域/0 is not satisfied by a problem
            // at /区域/0/敌人数量. Other problems may appear beside the expected one, since a single
            // change can break several rules.
            找到 |= 文本.find(std::string("[试炼谷] ") + 例.指针 + ": ") != std::string::npos &&
                    文本.find(例.说明) != std::string::npos;
        }
        EXPECT_TRUE(找到) << 例.名称 << "\n" << 全部;
    }
}

}  // namespace
