#pragma once
// The place names of the shown area's nodes, written under each node on the map. A
// widget over the middle of the screen (under the bars), kept in step with the camera.
#include <map>

#include "engine/ui/widget.h"

class 节点类;

class 节点名称层 : public engine::Widget {
  public:
    explicit 节点名称层(std::string 名称 = "节点名称层") : Widget(std::move(名称)) {}

    float 字号 = 32;
    float 下移 = 0.62f;  // map units below the node's centre

  protected:
    void update(float dt) override;

  private:
    engine::Widget& 标签(节点类& 节点);
    std::map<节点类*, engine::Widget*> 标签_;
    const engine::Node* 区域_ = nullptr;
};
