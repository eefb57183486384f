/*
 * Fills a list cell with a technique's name and level and passes its taps on to the loadout panel
 * and the player state.
 */
#include "player/technique_cell.h"

#include <array>
#include <string_view>

#include "data/static_tools.h"
#include "data/technique_instance.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "player/progression.h"
#include "player/technique_loadout_panel.h"

std::string 功法品阶名称(int 品阶) {
    static constexpr std::array<std::string_view, 4> 名称{"良品", "灵品", "玄品", "绝品"};
    if (品阶 < 1 || 品阶 > 4) return {};
    return std::string(名称[static_cast<std::size_t>(品阶 - 1)]);
}

功法列表按钮格子逻辑::功法列表按钮格子逻辑(std::string name) : Button(std::move(name)) {
    on_click.add_listener([this] { 点击(); });
}

void 功法列表按钮格子逻辑::awake() {
    Button::awake();
    绑定();
}

// A cell made while its list is still being built is filled before it wakes.
void 功法列表按钮格子逻辑::绑定() {
    // 卸载按钮 doubles as the mark that binding is done. Both 初始化 and awake come here, in either
    // order, and a second pass would add the unequip listener twice.
    if (卸载按钮) return;
    名称 = bind<engine::Text>("名称");
    等级 = bind<engine::Text>("等级");
    卸载按钮 = bind<engine::Button>("卸载按钮");
    卸载按钮->on_click.add_listener([this] { 卸载(); });
}

void 功法列表按钮格子逻辑::初始化(std::shared_ptr<功法实例> gf, 功法装配面板逻辑* 面板,
                                  bool 可卸载) {
    绑定();
    功法 = std::move(gf);
    mb = 面板;
    卸载按钮->set_active(可卸载);
    if (!功法 || !功法->功法数据) return;
    const int 品阶 = 功法->功法数据->品阶;
    名称->set_text(静态工具::品阶颜色的物品名称(品阶, 功法->功法数据->名称));
    // Levels are stored from 0 and shown from 1: quality 3 at level 0 reads "玄品1阶".
    等级->set_text(功法品阶名称(品阶) + std::to_string(功法->等级 + 1) + "阶");
}

void 功法列表按钮格子逻辑::点击() {
    if (mb) mb->当前功法 = 功法;
}

void 功法列表按钮格子逻辑::卸载() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (玩家 && 功法) 卸下功法(*玩家, *功法);
    if (mb) mb->刷新装配列表();
}
