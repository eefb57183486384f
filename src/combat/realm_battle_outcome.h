#pragma once
// What a battle's end does to the run in the realm: a beaten enemy leaves its drop on the
// current node (opened at once in the container panel) and goes from the node, the kill
// counts, a defeat opens the failure panel, and the map music comes back. It lives with
// the realm scene's enemy panel.
#include "combat/battle_manager.h"
#include "engine/node.h"

class 幻境战斗结算 : public engine::Node, public 战斗去向 {
  public:
    幻境战斗结算() : engine::Node("幻境战斗结算") {}

    void 敌人被击败(地图敌人& 节点敌人) override;
    void 战斗落败() override;
    void 播放地图音乐() override;

  protected:
    void awake() override { 设置当前(this); }
    void on_destroy() override {
        if (当前() == this) 设置当前(nullptr);
    }
};
