#include "run/area_name_banner.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/text.h"

场景名称显示::场景名称显示(std::string 名称) : Widget(std::move(名称)) {}

void 场景名称显示::start() {
    if (!名称) 名称 = dynamic_cast<engine::Text*>(find_descendant("名称"));
    if (!名称) {
        engine::log::error("场景名称显示: 请为名称指定文本组件");
        return;
    }
    auto 颜色 = 名称->color();
    颜色.a = 1;
    名称->set_color(颜色);
    start_routine(文本渐变消失());
}

engine::Routine 场景名称显示::文本渐变消失() {
    co_await engine::wait_seconds(显示时间);
    auto 颜色 = 名称->color();
    for (float 经过 = 0;; 经过 += engine::Time::delta()) {
        if (经过 >= 渐变时间) {
            颜色.a = 0;
            名称->set_color(颜色);
            destroy();
            co_return;
        }
        颜色.a = 1 - std::min(经过 / 渐变时间, 1.0f);
        名称->set_color(颜色);
        co_await engine::next_frame();
    }
}
