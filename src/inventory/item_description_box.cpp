/*
 * Fills a small text box from an item definition, places it relative to its parent's centre and
 * removes it at the first press outside. 创建 makes and fills the box; the caller then places it
 * with 放在.
 */
#include "inventory/item_description_box.h"

#include "data/item_definition.h"
#include "data/static_tools.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/text.h"

物品描述框::物品描述框(std::string name) : Image(std::move(name)) {}

void 物品描述框::绑定元素() {
    // 描述 is bound last, so once it is set both texts are.
    if (描述) return;
    名称 = bind<engine::Text>("名称");
    描述 = bind<engine::Text>("描述");
}

void 物品描述框::初始化(const 物品数据& 定义) {
    绑定元素();
    // Only the address is kept, so the definition has to outlive any use of wp.
    wp = &定义;
    名称->set_text(静态工具::品阶颜色的物品名称(定义.品阶, 定义.物品名));
    描述->set_text(定义.描述);
}

void 物品描述框::放在(engine::Vec2 屏幕点, engine::Vec2 偏移) {
    auto* 父 = dynamic_cast<engine::Widget*>(parent());
    if (!父) return;
    set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    set_pivot({0.5f, 0.5f});
    engine::Vec2 局部;
    父->screen_to_local(屏幕点, 局部);
    // Local (300, 200), centre (100, 50) and offset (0, 80) give (200, 230).
    set_anchored_position(局部 - 父->rect().center() + 偏移);
}

物品描述框* 物品描述框::创建(const std::string& 布局, engine::Widget& 父, const 物品数据& 定义) {
    try {
        auto& 框 = engine::Layouts::instantiate_as<物品描述框>(布局, 父);
        框.初始化(定义);
        return &框;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return nullptr;
    }
}

void 物品描述框::update(float) {
    const engine::Input& 输入 = engine::Input::current();
    const bool 触摸 = 输入.touch_count() > 0;
    const bool 按下 = 触摸 ? 输入.touch(0).phase == engine::TouchPhase::began : 输入.button_down();
    if (!按下) return;
    const engine::Vec2 位置 = 触摸 ? 输入.touch(0).position : 输入.pointer_position();
    if (!contains_screen_point(位置)) destroy();
}
