#include "player/player_types.h"

#include "engine/ui/layout_registry.h"
#include "player/point_button.h"
#include "player/reincarnation_panel.h"

void 注册玩家布局类型() {
    engine::register_type<转世面板逻辑>("转世面板逻辑");
    engine::register_type<加点按钮>("加点按钮");
}
