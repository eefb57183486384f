#pragma once
// The root of a run's map, built from the realm's map template: the starting area and
// node, every node that may receive a random event, and the event pool. When the map
// first shows it spreads the events; each area then populates itself (场景逻辑).
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

struct 地图模板;
class 节点类;
class 地图区域;
namespace engine {
class SpriteNode;
}

class 地图场景脚本 : public engine::Node {
  public:
    explicit 地图场景脚本(std::string 名称 = "地图") : Node(std::move(名称)) {}

    const 地图模板* 模板 = nullptr;
    int 地图难度 = 0;
    节点类* 初始节点 = nullptr;
    engine::SpriteNode* 初始场景图 = nullptr;
    地图区域* 初始场景 = nullptr;
    std::vector<地图区域*> 所有区域;
    std::vector<节点类*> 所有节点;  // candidates for random events
    std::vector<std::string> 所有事件;
    engine::SpriteRef jd;  // the marker of a node that holds an event
    std::vector<int> 已用节点索引, 已用事件索引;

    // Places 地图难度 + 1 or + 2 events, each on its own node and each event once.
    void 随机分布事件();
    // An index of 0..总数量 - 1 not yet used (and now marked used), or -1 when all are.
    int GetRandomIndex(int 总数量, std::vector<int>& 已用索引);

    节点类* 查找节点(const std::string& 名称) const;
    地图区域* 查找区域(const std::string& 名称) const;

  protected:
    void awake() override { 随机分布事件(); }
};

// Builds the map of a template for a difficulty, detached: adopting it into a scene shows
// the starting area and populates it. 初入: the areas place their 初入敌人数量 (初入布置).
std::unique_ptr<地图场景脚本> 创建地图(const 地图模板& 模板, int 地图难度, bool 初入 = false);
