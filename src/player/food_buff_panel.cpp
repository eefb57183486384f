/*
 * Fills the panel from the player's 食物BUFF each time it is enabled, so a change made while it is
 * open shows at the next opening.
 */
#include "player/food_buff_panel.h"

#include "data/static_tools.h"
#include "engine/paths.h"
#include "engine/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/player_state.h"

namespace {
constexpr float 图标宽 = 240, 图标高 = 180;
}  // namespace

灵食面板脚本::灵食面板脚本(std::string name) : Widget(std::move(name)) {}

void 灵食面板脚本::awake() {
    食物buff效果 = bind<engine::Text>("食物buff效果");
    食物图标 = bind<engine::Image>("食物图标");
    bind<engine::Button>("灵食关闭按钮")->on_click.add_listener([this] { set_active(false); });
}

void 灵食面板脚本::on_enable() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    const 食物数据* 食物 = 玩家 ? 玩家->食物BUFF : nullptr;
    if (!食物) {
        食物buff效果->set_text("当前灵食BUFF：无");
        食物图标->set_sprite(nullptr);
        // Alpha 0 hides the empty icon. The branch for a present food has to set it back to 1, or
        // its picture would stay invisible after an empty showing.
        食物图标->set_color({1, 1, 1, 0});
        return;
    }
    食物buff效果->set_text("当前灵食BUFF：" + 食物->buff.描述);
    食物图标->set_sprite(engine::Sprite::whole(
        engine::load_texture(engine::paths::join(engine::paths::content(), 食物->物品图标))));
    食物图标->set_size_delta(静态工具::设置图标大小(*食物, 图标宽, 图标高));
    食物图标->set_color({1, 1, 1, 1});
}
