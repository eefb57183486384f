#pragma once
// Keeps the player state alive in the running game. Placed in the first scene: the first
// one to wake owns the process-wide 玩家数据 and moves itself out of the scene so every
// scene switch leaves it alone; a later copy (the first scene entered again) removes
// itself at once.
#include <memory>

#include "engine/node.h"
#include "player/player_state.h"

class 玩家数据节点 : public engine::Node {
  public:
    玩家数据节点();
    ~玩家数据节点() override;

    // Nullptr for a copy that found the instance already taken.
    玩家数据* 玩家() { return 玩家_.get(); }

  protected:
    void awake() override;
    void start() override;

  private:
    std::unique_ptr<玩家数据> 玩家_;
};
