#include "run/event_rules.h"

#include "data/event_definition.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "player/player_state.h"

namespace {
// The one attribute cost that is a price: refused rather than taken when it cannot be paid.
constexpr const char* 钱袋属性 = "灵石";

// A realm threshold reads as the realm's name; empty for any other attribute.
std::string 门槛名称(const std::string& 属性, int 值) {
    return 属性 == "境界" ? 静态工具::获取大境界名称(值) : std::string();
}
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
            if (c.代价属性 == 钱袋属性)
                return 玩家.总账.办理({.目 = 账目::事件代价,
                                       .收支 = -c.减少值,
                                       .灵石不足提示 = c.不满足代价文本,
                                       .提示 = {c.满足代价文本}})
                           ? 代价结果::满足
                           : 代价结果::未满足;
            const bool 够 = 玩家.查询属性(c.代价属性) >= c.减少值;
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

std::string 代价说明(const 事件选项& c) {
    std::string 属性 = c.代价属性;
    if (属性.starts_with("当前")) 属性 = 属性.substr(std::string("当前").size());
    switch (c.代价) {
        case 代价类型::属性值:
            return "（" + 属性 + "-" + std::to_string(c.减少值) + "）";
        case 代价类型::门槛:
            if (const std::string 名 = 门槛名称(属性, c.减少值); !名.empty())
                return "（需" + 名 + "）";
            return "（需" + 属性 + std::to_string(c.减少值) + "）";
        default:
            return {};
    }
}
