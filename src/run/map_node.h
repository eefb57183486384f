#pragma once
// A node of a map area: a place the piece can stand on, with its routes and what lies
// there (containers, enemies, events, entrances to indoor areas, a passage, a key route,
// a hidden route). Nodes live for one run; nothing of them is saved.
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "engine/world/sprite_node.h"
#include "run/container_state.h"
#include "run/enemy_state.h"

struct 物品数据;
struct 容器数据;
class 地图区域;

class 节点类 : public engine::SpriteNode {
  public:
    explicit 节点类(std::string 名称 = "节点") : SpriteNode(std::move(名称)) {}

    std::vector<节点类*> 可前往节点组;  // grows when a key route or hidden route opens
    节点类* 隐藏路线 = nullptr;         // inactive until the probe finds it
    节点类* 钥匙路线 = nullptr;
    const 物品数据* 所需钥匙 = nullptr;
    std::deque<容器状况> 容器存档;  // a deque: a panel may hold one while 添加新容器 appends
    std::vector<地图区域*> 节点进入场景;
    std::list<敌人状况> 节点敌人;       // a list: removing one leaves the others where they are
    std::vector<std::string> 节点事件;  // event names; the option logic resolves them
    地图区域* 节点前往场景 = nullptr;
    节点类* 前往场景节点 = nullptr;
    bool 神识探查 = false;
    bool 到过 = false;  // the piece has stood here: the option bar has shown what lies here

    // A press on the node: a move there, when the piece stands still.
    void 点击();
    void 添加新容器(const 容器数据& 容器类型);
    // Draws every enemy of the node not yet drawn, for the map difficulty.
    void 初始化敌人(int 地图难度);
};
