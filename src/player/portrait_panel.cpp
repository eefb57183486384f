#include "player/portrait_panel.h"

#include "data/panel_door.h"
#include "engine/paths.h"
#include "engine/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "player/character_panel.h"
#include "player/player_state.h"

namespace {
const char* const 形象按钮预制体 = "ui/panels/portrait_button.json";
constexpr int 每组立绘 = 4;
}  // namespace

形象按钮逻辑::形象按钮逻辑(std::string name) : Button(std::move(name)) {
    on_click.add_listener([this] { 选择(); });
}

void 形象按钮逻辑::awake() {
    Button::awake();
    绑定();
}

// Called from both awake and 初始化, so the widgets are bound whichever runs first; the second call
// returns at once.
void 形象按钮逻辑::绑定() {
    if (lh) return;
    lh = bind<engine::Image>("立绘");
    男立绘背景 = bind<engine::Widget>("男立绘背景");
    女立绘背景 = bind<engine::Widget>("女立绘背景");
}

// Odd groups are female: 编号 5 gives 5 / 4 = 1, female; 编号 9 gives 2, male.
bool 形象按钮逻辑::女立绘() const {
    return (编号 / 每组立绘) % 2 == 1;
}

void 形象按钮逻辑::初始化(int bh, const std::string& lih, 形象面板逻辑* bm) {
    绑定();
    编号 = bh;
    mb = bm;
    lh->set_sprite(engine::Sprite::whole(
        engine::load_texture(engine::paths::join(engine::paths::content(), lih))));
    女立绘背景->set_active(女立绘());
    男立绘背景->set_active(!女立绘());
}

void 形象按钮逻辑::选择() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || 编号 < 0 || static_cast<std::size_t>(编号) >= 玩家->立绘组.size()) return;
    玩家->立绘编号 = 编号;
    玩家->人物头像 = 玩家->立绘组[static_cast<std::size_t>(编号)];
    if (mb) mb->set_active(false);
    if (auto* 人物 = dynamic_cast<人物面板逻辑*>(面板门::当前())) 人物->UI刷新();
}

形象面板逻辑::形象面板逻辑(std::string name) : Widget(std::move(name)) {}

void 形象面板逻辑::awake() {
    fwt = bind<engine::Widget>("形象格子组");
    bind<engine::Button>("形象关闭按钮")->on_click.add_listener([this] { set_active(false); });
}

void 形象面板逻辑::on_enable() {
    显示立绘();
}

void 形象面板逻辑::显示立绘() {
    for (auto* 按钮 : 格子组)
        按钮->destroy();
    格子组.clear();
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !fwt) return;
    for (std::size_t i = 0; i < 玩家->立绘组.size(); ++i) {
        auto& 按钮 = engine::Layouts::instantiate_as<形象按钮逻辑>(形象按钮预制体, *fwt);
        按钮.初始化(static_cast<int>(i), 玩家->立绘组[i], this);
        格子组.push_back(&按钮);
    }
}
