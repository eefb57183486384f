#pragma once
// Taps on the map: a press and release on a node, with the pointer kept still (a drag
// scrolls the map instead) and no widget of the screen under it, presses that node.
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/node.h"

class 节点类;

class 地图点击 : public engine::Node {
  public:
    地图点击() : Node("地图点击") {}

    // The shown node under a screen point, or nullptr.
    static 节点类* 节点于(engine::Vec2 屏幕点);
    // Whether a tap at the screen point would reach the map (no widget there, no panel).
    static bool 可点击(engine::Vec2 屏幕点);

    // Where a tap would press the node of that name now, for scripts: the node is shown in
    // the current area, the piece waits for a tap, and nothing covers the node. A node
    // outside the view is first scrolled into it, as a player would drag the map.
    static std::optional<engine::Vec2> 节点点击位置(const std::string& 名称);

    float 点击阈值 = 10;  // pixels the mouse may move between press and release (a finger: at
                          // least EventSystem::finger_slop())

  protected:
    void update(float dt) override;

  private:
    bool 按下_ = false;
    engine::Vec2 按下位置_;
};
