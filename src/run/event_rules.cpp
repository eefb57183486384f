#include "run/event_rules.h"

#include "data/event_definition.h"
#include "data/toast_sink.h"
#include "player/player_state.h"

namespace {
// The one attribute cost that is refused rather than taken when it cannot be paid.
constexpr const char* 钱袋属性 = "灵石";
}  // namespace

代价结果 结算代价(玩家数据& 玩家, const 事件选项& c) {
    switch (c.代价) {
        case 代价类型::无:
            return 代价结果::满足;
        case 代价类型::门槛:
            if (玩家.查询属性(c.代价属性) < c.减少值) {
                提示::显示(c.不满足代价文本);
                return 代价结果::未满足;
            }
            提示::显示(c.满足代价文本);
            return 代价结果::满足;
        case 代价类型::属性值: {
            const int 已有 = 玩家.查询属性(c.代价属性);
            const bool 够 = 已有 >= c.减少值;
            if (!够 && c.代价属性 == 钱袋属性) {
                提示::显示(c.不满足代价文本);
                return 代价结果::未满足;
            }
            玩家.改变属性(c.代价属性, -c.减少值);
            提示::显示(够 ? c.满足代价文本 : c.不满足代价文本);
            return 够 ? 代价结果::满足 : 代价结果::付出未满足;
        }
        case 代价类型::敌人:
        case 代价类型::物品:
            break;  // never paid (the content checker refuses them)
    }
    return 代价结果::未满足;
}
