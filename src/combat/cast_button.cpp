#include "combat/cast_button.h"

#include <algorithm>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "combat/per_level.h"
#include "data/technique_definition.h"
#include "engine/paths.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// An empty path gives no sprite; joined to the content folder it would name no image.
engine::SpriteRef 图片(const std::string& 路径) {
    if (路径.empty()) return nullptr;
    return engine::Sprite::whole(
        engine::load_texture(engine::paths::join(engine::paths::content(), 路径), 128, 128));
}

}  // namespace

施法按钮逻辑::施法按钮逻辑(std::string name) : engine::Button(std::move(name)) {
    set_size({340, 100});
    set_sprite(图片("art/ui/button.svg"));
    set_type(engine::ImageType::sliced);
    术法图例 = &add_child<engine::Image>("术法图例");
    engine::place_at(*术法图例, 10, 10, 80, 80).set_raycast_target(false);
    const auto 字 = [this](const char* 名, float y, float 高, float 字号) {
        auto& t = add_child<engine::Text>(名);
        engine::place_at(t, 98, y, 236, 高);
        t.set_font_size(字号);
        t.set_color(engine::Color::hex(0x2B2B2B));
        t.set_alignment(engine::TextAnchor::middle_left);
        return &t;
    };
    术法名称 = 字("术法名称", 4, 44, 34);
    术法消耗 = 字("术法消耗", 50, 24, 21);
    术法威力 = 字("术法威力", 74, 24, 21);
    // The icon shows dim under a bright copy that is wiped away while the spell cools.
    术法图例->set_color(engine::Color::hex(0x808080, 0.6f));
    冷却 = &add_child<engine::Image>("冷却");
    engine::place_at(*冷却, 10, 10, 80, 80);
    冷却->set_type(engine::ImageType::filled);
    冷却->set_fill_method(engine::FillMethod::vertical);
    冷却->set_raycast_target(false);
    冷却回合 = 字("冷却回合", 10, 80, 30);
    engine::place_at(*冷却回合, 10, 10, 80, 80);
    冷却回合->set_alignment(engine::TextAnchor::middle_center);
    冷却回合->set_color(engine::Color::hex(0x8B1A1A));
    按键提示 = 字("按键提示", 4, 26, 20);
    engine::place_at(*按键提示, 300, 4, 34, 26);
    按键提示->set_alignment(engine::TextAnchor::middle_right);
    按键提示->set_color(engine::Color::hex(0x2B2B2B, 0.6f));
    on_click.add_listener([this] { 点击(); });
}

void 施法按钮逻辑::设置按键提示(const std::string& 键) {
    按键提示->set_text(键);
}

void 施法按钮逻辑::初始化(std::shared_ptr<功法实例> 绑定) {
    术法 = std::move(绑定);
    if (!术法 || !术法->功法数据) return;
    术法名称->set_text(术法->功法数据->名称);
    set_name(术法->功法数据->名称);  // a button is found by its spell's name
    术法图例->set_sprite(图片(术法->功法数据->图标));
    冷却->set_sprite(术法图例->sprite());
}

void 施法按钮逻辑::点击() {
    if (战斗管理器* 管理器 = 战斗管理器::实例(); 管理器 && 术法) 管理器->玩家施法(*术法);
}

void 施法按钮逻辑::update(float) {
    const 战斗管理器* 管理器 = 战斗管理器::实例();
    if (!管理器 || !术法 || !术法->功法数据 || !管理器->玩家属性) return;
    const 战斗人物属性& 玩家 = *管理器->玩家属性;
    const 功法数据& 数据 = *术法->功法数据;
    术法消耗->set_text("法力消耗:" + std::to_string(static_cast<int>(玩家.施法消耗法力(*术法))));
    if (数据.类型 == 功法类型::攻击) {
        const float 比 = static_cast<float>(玩家.施法威力 + 玩家.灵根) / 100.0f;
        术法威力->set_text("术法威力:" +
                           std::to_string(static_cast<int>(
                               比 * static_cast<float>(按等级取值(数据.施法威力, 术法->等级)))));
    } else {
        术法威力->set_text("");
    }
    显示冷却();
    // Out of turn the button looks disabled, yet a tap still says why it cannot cast.
    const bool 可用 = 管理器->玩家能否施法 && 术法->剩余冷却回合 <= 0 && 玩家.施法检测(*术法);
    set_color(可用 ? engine::Color::white() : engine::Color::hex(0x9A9A9A));
}

void 施法按钮逻辑::显示冷却() {
    const int 剩余 = std::max(0, 术法->剩余冷却回合);
    // A cooldown may run longer than the spell's own (it adds up), so the fill reads
    // against whichever is longer.
    const int 全程 = std::max(剩余, 按等级取值(术法->功法数据->冷却, 术法->等级));
    冷却->set_fill_amount(剩余 == 0 ? 1.0f : 1.0f - static_cast<float>(剩余) / 全程);
    冷却回合->set_text(剩余 == 0 ? std::string() : std::to_string(剩余) + "回合");
}
