/*
 * Draws one buff as a tinted square with two labels, following the buff without owning it. 初始化
 * sets what stays fixed, the name and the tint; update then refreshes the turns each frame and
 * decides when the icon goes.
 */
#include "combat/buff_icon.h"

#include "combat/buff_instance.h"
#include "combat/combatant.h"
#include "engine/ui/text.h"

buff格子逻辑::buff格子逻辑(std::string name) : engine::Image(std::move(name)) {
    set_raycast_target(false);
    set_size({72, 72});
    for (auto [字段, 字号, 对齐] :
         {std::tuple{&buff名称, 24.0f, engine::TextAnchor::middle_center},
          std::tuple{&buff层数, 22.0f, engine::TextAnchor::lower_right}}) {
        auto& 字 = add_child<engine::Text>(字段 == &buff名称 ? "buff名称" : "buff层数");
        字.fill_parent(4);
        字.set_font_size(字号);
        字.set_alignment(对齐);
        字.set_color(engine::Color::hex(0x2B2B2B));
        *字段 = &字;
    }
    buff名称->set_wrap(false);  // a four-character name shrinks onto one line, clear of the layers
}

engine::Color buff格子逻辑::底色(int buff类型, bool 永久) {
    if (buff类型 == buff种类::增益)
        return 永久 ? engine::Color{1, 0.92156863f, 0.015686275f, 1}
                    : engine::Color{0, 0.986f, 1, 1};
    return {1, 0, 0, 1};
}

void buff格子逻辑::初始化(const std::shared_ptr<buff实例>& 绑定) {
    buff = 绑定;
    buff名称->set_text(绑定->数据->buff名称);
    engine::fit_font_size(*buff名称, 24, 12);
    set_color(底色(绑定->数据->buff类型, 绑定->数据->永久buff));
    buff层数->set_text(std::to_string(绑定->剩余回合));
}

void buff格子逻辑::update(float) {
    const auto 绑定 = buff.lock();
    // An expired pointer is not the only sign of the end: a removed buff can be kept alive by
    // another owner for a while, so the holder's list has the last word.
    if (!绑定 || !绑定->持有buff者 || !绑定->持有buff者->持有buff(*绑定)) {
        destroy();
        return;
    }
    buff层数->set_text(std::to_string(绑定->剩余回合));
}
