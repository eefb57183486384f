/*
 * Registers eight economy widget classes with the layout registry, each under its own class name;
 * it has to run before a layout that names one of them is instantiated.
 */
#include "economy/economy_types.h"

#include "economy/crafting_panel.h"
#include "economy/merchant_guild_panel.h"
#include "economy/spirit_stone_counter.h"
#include "economy/treasure_panel.h"
#include "engine/ui/layout_registry.h"

void 注册经济布局类型() {
    engine::register_type<商会面板逻辑>("商会面板逻辑");
    engine::register_type<商品格子逻辑>("商品格子逻辑");
    engine::register_type<制造面板逻辑>("制造面板逻辑");
    engine::register_type<配方按钮>("配方按钮");
    engine::register_type<材料格子逻辑>("材料格子逻辑");
    engine::register_type<法宝属性面板>("法宝属性面板");
    engine::register_type<灵石显示>("灵石显示");
    engine::register_type<灵石加号脚本>("灵石加号脚本");
}
