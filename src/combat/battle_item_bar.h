#pragma once
// The in-battle item bar: one button (物品使用按钮逻辑) for each item of the backpack that
// may be used in battle, in rows from the top-left. Using a pill restores the player's
// side at once and does not end the turn.
#include <string>

#include "engine/ui/grid_layout.h"

struct 物品实例;

class 战斗中物品栏逻辑 : public engine::GridLayout {
  public:
    explicit 战斗中物品栏逻辑(std::string name = "战斗中物品栏逻辑");

    std::string 物品按钮预制体 = "ui/panels/battle_item_button.json";

    // Rebuilds the entries from the backpack as it is now.
    void 刷新物品栏();
    // The player's side takes the pill (restoring pills only, within the toxicity limit:
    // 战斗丹药::服用) and the item loses a use.
    static void 使用(物品实例& 物品);

  protected:
    // Shown empty, the bar says why instead of opening onto nothing.
    void on_enable() override;
};
