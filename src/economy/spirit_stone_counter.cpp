/*
 * Polls the player singleton to refresh the label each update and sends plus-button clicks to the
 * panel manager; when either singleton is null, nothing happens.
 */
#include "economy/spirit_stone_counter.h"

#include "player/player_state.h"
#include "shell/ui_manager.h"

灵石显示::灵石显示(std::string name) : Text(std::move(name)) {}

void 灵石显示::update(float) {
    if (const 玩家数据* 玩家 = 玩家数据::Instance()) set_text(std::to_string(玩家->灵石));
}

灵石加号脚本::灵石加号脚本(std::string name) : Button(std::move(name)) {
    on_click.add_listener([this] { 点击(); });
}

void 灵石加号脚本::点击() {
    UI管理器* 管理器 = UI管理器::_instance();
    if (管理器 && !管理器->已打开面板) 管理器->打开面板(广告面板);
}
