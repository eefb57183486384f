#pragma once
// An area of a map template (the game calls them 场景): an open map area, an indoor area
// entered from a node, or an area reached through a passage. It shows its background
// picture and, when it has nodes, carries its area logic (场景逻辑). Areas other than the
// starting one start hidden; each is populated the first time it shows.
#include <string>
#include <vector>

#include "engine/world/line_node.h"
#include "engine/world/sprite_node.h"
#include "engine/world/world_node.h"

struct 地图区域定义;
struct EnemyTemplateGroup;
class 节点类;
class 场景逻辑;

class 地图区域 : public engine::WorldNode {
  public:
    explicit 地图区域(std::string 名称 = "区域") : WorldNode(std::move(名称)) {}

    const 地图区域定义* 定义 = nullptr;
    engine::SpriteNode* 背景图 = nullptr;
    场景逻辑* 逻辑 = nullptr;
    bool 室内 = false;
};

// Spreads the area's enemies over its nodes, makes each a combatant, and draws the routes.
class 场景逻辑 : public engine::Node {
  public:
    explicit 场景逻辑(std::string 名称 = "场景逻辑") : Node(std::move(名称)) {}

    std::vector<节点类*> 所有节点;  // authored order: it decides which end draws a line
    std::vector<const EnemyTemplateGroup*> 所有敌人;
    std::vector<int> 敌人数量;
    std::vector<engine::LineNode*> 线条列表;
    engine::Color 线条颜色 = engine::Color::hex(0x2B2B2B);
    节点类* 起点 = nullptr;  // the run's first node: no enemy waits there

    // Places 敌人数量[i] enemies of kind i on nodes that can hold one (active, no passage).
    void 随机分布敌人(int 地图难度);
    // Removes the lines and draws one per route, from the earlier node of 所有节点.
    void 节点线路绘制();
    engine::LineNode& 线路绘制(engine::Vec2 startPoint, engine::Vec2 endPoint);

  protected:
    // Population happens once, when the area first shows.
    void awake() override;
};
