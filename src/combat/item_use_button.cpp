/*
 * Fills a button from one carried item and routes two taps: the button uses the item, its picture
 * opens the description. 初始化 keeps a pointer to the item rather than a copy, so the item must stay
 * alive while the button refers to it.
 */
#include "combat/item_use_button.h"

#include "combat/battle_item_bar.h"
#include "data/item_definition.h"
#include "data/item_instance.h"
#include "engine/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/grid_container.h"
#include "inventory/item_description_box.h"
#include "shell/ui_manager.h"

namespace {
// The description box opens this far above the button's centre.
constexpr float 描述框高度 = 350;
}  // namespace

物品使用按钮逻辑::物品使用按钮逻辑(std::string name) : Button(std::move(name)) {}

void 物品使用按钮逻辑::awake() {
    Button::awake();
    绑定元素();
    on_click.add_listener([this] { 使用物品(); });
}

// Bound on first use: the bar fills a button before it wakes.
void 物品使用按钮逻辑::绑定元素() {
    // Both awake and 初始化 come through here; the check keeps the picture from getting two click
    // listeners.
    if (物品名称) return;
    物品名称 = bind<engine::Text>("物品名称");
    剩余次数 = bind<engine::Text>("剩余次数");
    物品图标 = bind<engine::Image>("物品图标");
    物品图标->listen(engine::PointerKind::click, [this](engine::PointerEvent&) { 显示描述框(); });
}

void 物品使用按钮逻辑::初始化(物品实例& 新物品) {
    绑定元素();
    物品 = &新物品;
    物品名称->set_text(新物品.数据->物品名);
    剩余次数->set_text(
        engine::format("剩余使用次数:{0}/{1}", 新物品.剩余使用次数, 新物品.最大耐久));
    物品图标->set_sprite(容器类::加载图片(新物品.数据->物品图标));
    物品图标->set_preserve_aspect(true);
}

void 物品使用按钮逻辑::使用物品() {
    if (!物品) return;
    战斗中物品栏逻辑::使用(*物品);
    // The refresh follows the use so that the bar sees the new count. It stays the last step
    // because the rebuild may drop this very button.
    if (auto* 物品栏 = find_in_parents<战斗中物品栏逻辑>()) 物品栏->刷新物品栏();
}

void 物品使用按钮逻辑::显示描述框() {
    UI管理器* 管理器 = UI管理器::_instance();
    if (!物品 || !管理器 || !管理器->面板层) return;
    if (auto* 框 = 物品描述框::创建(描述框, *管理器->面板层, *物品->数据))
        框->放在(screen_rect().center(), {0, 描述框高度});
}
