#pragma once
// Taps on the map: a press and release on a node, with the pointer kept still (a drag
// scrolls the map instead) and no widget of the screen under it, presses that node. A press
// held still on a node (a long press), or the mouse resting on one, shows what is known of
// it (节点所知) in the info box instead; the next press, or the mouse leaving, hides it.
// The L key opens the legend of the map's markers ("图例面板"); Tab shows the info of the
// piece's node, then of each neighbour in turn.
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/node.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine
class 节点类;

class 地图点击 : public engine::Node {
  public:
    地图点击() : Node("地图点击") {}
    // The box sits where its layout puts it (above the option bar), or under the top bar
    // when the node lies in the lower half of the screen.
    地图点击(engine::Widget* 信息框, engine::Text* 信息文字);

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
    float 长按秒 = 0.5f;
    float 悬停秒 = 0.4f;

    // The node whose info the box shows, or nullptr.
    const 节点类* 所示节点() const { return 所示节点_; }

  protected:
    void update(float dt) override;

  private:
    void 看悬停(engine::Vec2 位置, float dt);
    // The info of the node after the one shown, among the piece's node and its neighbours.
    void 轮看下一个();
    void 显示信息(const 节点类& 节点);
    void 隐藏信息();

    bool 按下_ = false;
    engine::Vec2 按下位置_;
    float 按住_ = 0;
    bool 长按了_ = false;
    const 节点类* 悬停节点_ = nullptr;
    float 悬停_ = 0;
    const 节点类* 所示节点_ = nullptr;
    engine::Widget* 信息框_ = nullptr;
    engine::Text* 信息文字_ = nullptr;
    engine::Vec2 信息框下方_;  // where the layout puts the box
};
