#pragma once
// Map templates and realm entries, authored under content/definitions/maps and
// content/definitions/realms. A map template is the whole map of one realm: its areas
// (open areas, indoor areas, areas reached through a passage), the nodes of each area with
// their routes and what lies there, the enemy kinds and counts of each area, and the
// realm's pool of random events. Nodes and areas are named; routes, passages and
// entrances name their target. A realm entry is one realm of the realm-selection panel.
#include <string>
#include <vector>

struct 物品数据;
struct 容器数据;
struct EnemyTemplateGroup;

// One node of an area. Positions are map units on the area's background, measured from
// its bottom-left corner.
struct 地图节点定义 {
    std::string 名称;  // a place name, unique within the realm
    float x = 0;
    float y = 0;
    std::vector<std::string> 可前往节点;  // routes to nodes of the same area
    std::string 隐藏路线;                 // a node of the same area, hidden until probed
    std::string 钥匙路线;                 // a neighbour sealed until 所需钥匙 is spent
    const 物品数据* 所需钥匙 = nullptr;
    std::vector<const 容器数据*> 容器;
    std::vector<std::string> 进入场景;  // indoor areas entered from here
    std::string 前往场景;               // another area reached from here
    std::string 前往场景节点;           // where the piece arrives there
    std::vector<std::string> 事件;      // events authored on this node (the evacuations)
    // Enemies that always stand here, besides the area's spread (a realm's boss on the
    // node behind its key).
    std::vector<const EnemyTemplateGroup*> 敌人;
};

struct 地图区域定义 {
    std::string 名称;
    std::string 背景图;  // picture path under content/
    float 宽 = 0;        // the background's size in map units
    float 高 = 0;
    bool 室内 = false;  // entered from a node; its spots are pressed directly
    std::vector<地图节点定义> 节点;
    std::vector<const EnemyTemplateGroup*> 所有敌人;
    std::vector<int> 敌人数量;  // how many of each kind (same index as 所有敌人)
    // The counts of a life's first runs on 试炼 (地图模板::初入局数); empty: 敌人数量.
    std::vector<int> 初入敌人数量;
};

struct 地图模板 {
    std::string 资源名;
    std::string 初始场景;  // the area the run starts in
    std::string 初始节点;  // a node of it
    std::vector<地图区域定义> 区域;
    std::vector<std::string> 所有事件;  // names of the events the spread draws from
    // A life's first runs on 试炼 (while it has entered fewer realms than this) place each
    // area's 初入敌人数量: a new cultivator without pills meets only what it can beat.
    int 初入局数 = 0;

    const 地图区域定义* 查找区域(const std::string& 名称) const;
    // The node of that name in any area, with its area.
    const 地图节点定义* 查找节点(const std::string& 名称,
                                 const 地图区域定义** 所在区域 = nullptr) const;
};

// The names of the three evacuation events; they sit on authored nodes only.
inline constexpr const char* 撤离事件名称[]{"倒计时撤离", "常规撤离", "击杀撤离"};
bool 是撤离事件(const std::string& 名称);

// Whether a run on that difficulty, by a life that has entered 这世进幻境次数 realms before,
// places the areas' 初入敌人数量.
bool 初入布置(const 地图模板& 模板, int 难度, int 这世进幻境次数);

// One realm of the realm-selection panel. Without a map template the realm is listed but
// not open yet.
struct 幻境数据 {
    std::string 资源名;
    const 地图模板* 地图预制体 = nullptr;
    bool 难度一 = false, 难度二 = false, 难度三 = false;
    int 难度一推荐战力 = 0, 难度二推荐战力 = 0, 难度三推荐战力 = 0;
    int 消耗寿命 = 1;
    int 解锁次数 = 0;
    std::string 地图名称;
    std::string 地图描述;
    std::string 地图试炼难度敌人境界, 地图挑战难度敌人境界, 地图天骄难度敌人境界;
    std::vector<int> 物品境界;  // realm-tier weights of the loot rolls (tiers 1..4)
    int 排序 = 0;               // place on the panel, lowest first

    bool 提供难度(int 难度) const;
    int 推荐战力(int 难度) const;
    const std::string& 敌人境界(int 难度) const;
};
