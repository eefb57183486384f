#include "meta/meta_types.h"

#include "engine/ui/layout_registry.h"
#include "meta/achievement_panel.h"

void 注册元功能布局类型() {
    engine::register_type<成就面板逻辑>("成就面板逻辑");
    engine::register_type<成就格子脚本>("成就格子脚本");
}
