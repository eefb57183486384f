#include "inventory/item_icon.h"

#include <algorithm>

#include "data/item_instance.h"
#include "data/static_tools.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "inventory/interaction_controller.h"
#include "player/player_state.h"

namespace {
bool 批量模式中() {
    const 交互控制管理器* 控制器 = 交互控制管理器::Instance();
    return 控制器 && 控制器->批量模式中();
}
}  // namespace

物品逻辑::物品逻辑(std::string name) : Image(std::move(name)) {
    set_tag("物品图标");
    // A drag that starts on an item moves the item, never the list around it.
    receive({engine::PointerKind::click, engine::PointerKind::begin_drag, engine::PointerKind::drag,
             engine::PointerKind::end_drag});
}

void 物品逻辑::绑定元素() {
    if (物品图标) return;
    物品图标 = bind<engine::Image>("物品图标");
    toggle = bind<engine::Toggle>("toggle");
    品质标记 = bind<engine::Text>("品质标记");
    锁定标记 = bind<engine::Image>("锁定标记");
    toggle->on_value_changed.add_listener([this](bool 选中) { 选择变化(选中); });
}

void 物品逻辑::显示品质(int 品阶) {
    const bool 已知 = 品阶 >= 0 && 品阶 < static_cast<int>(静态工具::品质名称.size());
    // The name's first character: three bytes of UTF-8.
    品质标记->set_text(
        已知 ? std::string(静态工具::品质名称[static_cast<std::size_t>(品阶)].substr(0, 3))
             : std::string());
}

void 物品逻辑::awake() {
    绑定元素();
}

void 物品逻辑::显示锁定(bool 锁定) {
    锁定_ = 锁定;
    锁定标记->set_active(锁定);
}

void 物品逻辑::update(float) {
    const bool 显示 = 批量模式中() && !锁定_;
    toggle->set_active(显示);
    if (!显示) toggle->set_is_on(false);
}

void 物品逻辑::点击() {
    if (批量模式中() && !锁定_) toggle->set_is_on(!toggle->is_on());
}

void 物品逻辑::选择变化(bool 选中) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !wp) return;
    auto& 待售 = 玩家->待售出物品;
    // An item already listed is not added again, so it cannot be listed twice.
    const bool 已在 = std::find(待售.begin(), 待售.end(), wp) != 待售.end();
    if (选中 && !已在) 待售.push_back(wp);
    if (!选中) std::erase(待售, wp);
}
