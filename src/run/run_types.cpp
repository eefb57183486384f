#include "run/run_types.h"

#include "engine/ui/layout_registry.h"
#include "run/run_option.h"

void 注册幻境布局类型() {
    engine::register_type<选项逻辑>("选项逻辑");
}
