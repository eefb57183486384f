/*
 * Fills the technique panel from the player state and the selected technique. Waking binds the
 * widgets, and enabling builds both cell lists and the texts. After that each update rewrites only
 * the texts, so a changed list shows once one of the list refreshes is called. Every cell receives
 * a pointer to the panel, and 当前功法 is the shared selection that the texts and the equip button
 * read.
 */
#include "player/technique_loadout_panel.h"

#include <algorithm>

#include "data/buff_definition.h"
#include "data/passive_effect.h"
#include "data/technique_instance.h"
#include "engine/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "player/progression.h"
#include "player/technique_cell.h"
#include "player/technique_infusion.h"

namespace {

const char* const 格子预制体 = "ui/panels/technique_cell.json";

// Levels count from 0 and index the table directly. A level outside it reads as 0, so {5, 10}
// gives 10 at level 1 and 0 at level 2.
int 按等级(const std::vector<int>& 数组, int 等级) {
    if (等级 < 0 || static_cast<std::size_t>(等级) >= 数组.size()) return 0;
    return 数组[static_cast<std::size_t>(等级)];
}

std::string 附加属性文本(const 功法附加属性& 附加, int L) {
    const int v = 按等级(附加.属性值, L);
    const bool 百分比 = 附加.属性名称 == "施法消耗" || 附加.属性名称 == "施法威力";
    // Only a positive value needs a written plus, as a negative one prints its own minus: 施法消耗 at
    // 5 reads "施法消耗+5%", at -10 "施法消耗-10%".
    const char* 格式 = v > 0 ? (百分比 ? "{0}+{1}%" : "{0}+{1}") : (百分比 ? "{0}{1}%" : "{0}{1}");
    return engine::format(格式, 附加.属性名称, v);
}

std::string 被动文本(const 被动效果& 被动, const buff效果& 效果, int L) {
    const buff数据* buff = 效果.附加buff;
    if (!buff) return {};
    const int 个数 = 按等级(效果.buff个数, L);
    // Permanent buffs leave here, before the duration and the choice between self and enemy, so
    // neither affects their text.
    if (buff->永久buff)
        return engine::format("\n{0}{1}{2}个{3}", 被动.资源名, "给自己永久添加", 个数,
                              "<color=yellow>" + buff->buff名称 + "</color>");
    const bool 给自己 = buff->buff类型 == buff种类::增益;
    const std::string 名称 =
        (给自己 ? "<color=blue>" : "<color=red>") + buff->buff名称 + "</color>";
    return engine::format("\n{0}{1}{2}个{3}持续{4}回合", 被动.资源名,
                          给自己 ? "给自己添加" : "给敌人添加", 个数, 名称,
                          按等级(效果.buff回合, L));
}

}  // namespace

std::string 功法详情(const 功法实例& 功法) {
    if (!功法.功法数据) return {};
    const 功法数据& D = *功法.功法数据;
    if (D.是术法()) return 功法.获取功法描述();
    const int L = 功法.等级;
    std::string 文本 = engine::format(
        "「<color=blue>{0}</color>」功法效果:施法威力+{1}% 护体+{2}\n附加效果:", D.名称,
        按等级(D.施法威力, L), 按等级(D.护体值, L));
    for (const 功法附加属性& 附加 : D.附加属性)
        文本 += 附加属性文本(附加, L);
    // Passives and buffs are paired by index, and the shorter array ends the loop: three passives
    // with two buffs show at most two lines. A null passive is skipped without shifting the later
    // pairs.
    for (std::size_t i = 0; i < D.被动效果.size() && i < D.buff数据.size(); ++i)
        if (D.被动效果[i]) 文本 += 被动文本(*D.被动效果[i], D.buff数据[i], L);
    return 文本;
}

功法装配面板逻辑::功法装配面板逻辑(std::string name) : Widget(std::move(name)) {}

void 功法装配面板逻辑::awake() {
    描述 = bind<engine::Text>("功法描述");
    名称 = bind<engine::Text>("功法名称");
    等阶 = bind<engine::Text>("功法等阶");
    已装配功法 = bind<engine::Text>("已装配功法");
    已装配术法 = bind<engine::Text>("已装配术法");
    剩余真意值 = bind<engine::Text>("剩余真意值");
    所需真意值 = bind<engine::Text>("所需真意值");
    真意条 = bind<engine::Image>("真意条");
    功法列表 = bind<engine::Widget>("功法列表");
    未习得提示 = bind<engine::Widget>("未习得提示");
    装配核心功法列表 = bind<engine::Widget>("装配核心功法列表");
    装配术法列表 = bind<engine::Widget>("装配术法列表");
    灌注按钮 = bind<真意灌注功法>("灌注按钮");
    // The button gets its panel and its pace here once; without player state the pace it already
    // has stays.
    灌注按钮->面板 = this;
    if (const 玩家数据* 玩家 = 玩家数据::Instance())
        灌注按钮->节奏 = 灌注节奏(玩家->成长表.功法灌注);
    bind<engine::Button>("装配按钮")->on_click.add_listener([this] { 装配当前功法(); });
}

void 功法装配面板逻辑::on_enable() {
    刷新功法列表();
    刷新装配列表();
    刷新文本();
}

void 功法装配面板逻辑::update(float) {
    刷新文本();
}

功法列表按钮格子逻辑& 功法装配面板逻辑::新格子(engine::Widget& 父, std::shared_ptr<功法实例> gf,
                                               bool 可卸载) {
    auto& 格子 = engine::Layouts::instantiate_as<功法列表按钮格子逻辑>(格子预制体, 父);
    格子.初始化(std::move(gf), this, 可卸载);
    return 格子;
}

void 功法装配面板逻辑::刷新功法列表() {
    // The vector holds plain pointers, so the widgets must be destroyed before it is cleared or
    // the old cells would stay on screen.
    for (auto* 格子 : 功法按钮格子组)
        格子->destroy();
    功法按钮格子组.clear();
    const 玩家数据* 玩家 = 玩家数据::Instance();
    // Set before the early return, so the hint also shows when there is no player state.
    未习得提示->set_active(!玩家 || 玩家->已习得功法.empty());
    if (!玩家) return;
    for (const auto& gf : 玩家->已习得功法)
        功法按钮格子组.push_back(&新格子(*功法列表, gf, false));
}

void 功法装配面板逻辑::刷新装配列表() {
    for (auto* 格子 : 装配功法格子组)
        格子->destroy();
    装配功法格子组.clear();
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    for (const auto& gf : 玩家->已装配功法)
        装配功法格子组.push_back(&新格子(*装配核心功法列表, gf, true));
    // Spell cells go into the same vector as the core techniques, which lets the one loop above
    // tear down both lists.
    for (const auto& gf : 玩家->已装配术法)
        装配功法格子组.push_back(&新格子(*装配术法列表, gf, true));
    // The learned list shows the levels too, and infusion changes them.
    for (auto* 格子 : 功法按钮格子组)
        格子->初始化(格子->功法, this, false);
}

void 功法装配面板逻辑::装配当前功法() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !当前功法) return;
    自动装配(*玩家, 当前功法);
    刷新装配列表();
}

void 功法装配面板逻辑::刷新文本() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    // Without a selection the details are blanked, but the insight total and slot counters below
    // are still written.
    if (!当前功法 || !当前功法->功法数据) {
        描述->set_text({});
        名称->set_text({});
        等阶->set_text({});
        所需真意值->set_text({});
        真意条->set_fill_amount(0);
    } else {
        const 功法数据& D = *当前功法->功法数据;
        const int L = 当前功法->等级;
        描述->set_text(功法详情(*当前功法));
        名称->set_text(D.名称);
        std::string 阶 = 功法品阶名称(D.品阶) + std::to_string(L + 1) + "阶";
        // 最高等级 is compared with the level counted from 0, while the label adds one: with a maximum
        // of 8, level 8 reads 9阶 and counts as full.
        if (L >= D.最高等级) {
            等阶->set_text(阶 + "(已达最高等级)");
            所需真意值->set_text("已满");
            真意条->set_fill_amount(1);
        } else {
            等阶->set_text(阶);
            const int 所需 = static_cast<int>(灌注所需真意(*玩家, *当前功法));
            所需真意值->set_text(std::to_string(当前功法->当前真意值) + "/" + std::to_string(所需));
            // The bar shows progress as a fraction, 30 of 120 giving 0.25. A requirement of 0 or
            // less shows a full bar and avoids the division.
            真意条->set_fill_amount(所需 > 0 ? static_cast<float>(当前功法->当前真意值) /
                                                   static_cast<float>(所需)
                                             : 1.0f);
        }
    }
    剩余真意值->set_text("真意值：" + std::to_string(玩家->真意值));
    已装配功法->set_text("运转功法(" + std::to_string(玩家->已装配功法.size()) + "/" +
                         std::to_string(玩家->可装配核心功法数) + ")");
    已装配术法->set_text("主动术法(" + std::to_string(玩家->已装配术法.size()) + "/" +
                         std::to_string(玩家->可装配术法数) + ")");
}
