#include "combat/enemy_panel.h"

#include <algorithm>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "combat/realm_battle_outcome.h"
#include "data/item_definition.h"
#include "data/static_tools.h"
#include "data/technique_definition.h"
#include "data/toast_sink.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "run/enemy_state.h"
#include "run/run_controller.h"

namespace {

const char* const 未知 = "未知";

// "功法:" and each technique as its name and stage, in its quality's colour.
std::string 技法列表(const std::string& 标题, const std::vector<std::shared_ptr<功法实例>>& 列表) {
    std::string 文本 = 标题;
    for (const auto& 功法 : 列表) {
        if (!功法->功法数据) continue;
        // The stored level is 0-based and shown 1-based, so level 0 reads "1阶". Entries without a
        // definition were skipped above.
        文本 += 静态工具::品阶颜色的物品名称(
                    功法->功法数据->品阶,
                    功法->功法数据->名称 + std::to_string(功法->等级 + 1) + "阶") +
                " ";
    }
    return 文本;
}

}  // namespace

敌人详情面板逻辑::敌人详情面板逻辑(std::string name) : engine::Widget(std::move(name)) {}

void 敌人详情面板逻辑::awake() {
    // Each pair ties the address of a member to the name of its child widget, so a new text field
    // needs a member and a row here.
    for (auto [字段, 名] : {std::pair{&敌人名称, "敌人名称"},
                            {&敌人境界, "敌人境界"},
                            {&敌人战力, "敌人战力"},
                            {&敌人气血, "敌人气血"},
                            {&敌人法力, "敌人法力"},
                            {&敌人灵根, "敌人灵根"},
                            {&敌人体魄, "敌人体魄"},
                            {&敌人护体, "敌人护体"},
                            {&敌人遁速, "敌人遁速"},
                            {&敌人施法威力, "敌人施法威力"},
                            {&敌人施法速度, "敌人施法速度"},
                            {&敌人功法, "敌人功法"},
                            {&敌人术法, "敌人术法"},
                            {&敌人法宝, "敌人法宝"}})
        *字段 = bind<engine::Text>(名);
    敌人头像 = bind<engine::Image>("敌人头像");
    探查按钮 = bind<engine::Button>("探查按钮");
    离开按钮 = bind<engine::Button>("离开按钮");
    逃离按钮 = bind<engine::Button>("逃离按钮");
    战斗按钮 = bind<engine::Button>("战斗按钮");
    战斗过场 = bind<engine::Widget>("战斗过场");
    探查按钮->on_click.add_listener([this] { 探查(); });
    离开按钮->on_click.add_listener([this] { 关闭面板(); });
    逃离按钮->on_click.add_listener([this] { 逃离(); });
    战斗按钮->on_click.add_listener([this] { 战斗(); });
    // What a battle's end does to the run lives with this panel, in the realm scene.
    add_child<幻境战斗结算>();
}

void 敌人详情面板逻辑::on_enable() {
    // 战斗 leaves the wait flag set, the buttons disabled and the transition showing. Without this
    // reset a panel opened again would ignore every button.
    等待中_ = false;
    设置按钮可用(true);
    战斗过场->set_active(false);
    if (地图管理器* 管理 = 地图管理器::Instance(); 管理 && 管理->面对敌人)
        初始化(*管理->面对敌人, 管理->遭遇袭击);
}

void 敌人详情面板逻辑::初始化(敌人状况& 目标, bool 袭击) {
    敌人 = &目标;
    是否袭击 = 袭击;
    离开按钮->set_active(!袭击);
    逃离按钮->set_active(袭击);
    刷新();
}

void 敌人详情面板逻辑::刷新() {
    const 地图敌人* 人 = 敌人 && 敌人->敌人属性 ? &*敌人->敌人属性 : nullptr;
    if (!人) return;
    敌人名称->set_text(人->人物名称);
    敌人头像->set_sprite(人->人物头像.empty()
                             ? nullptr
                             : engine::Sprite::whole(engine::load_texture(
                                   engine::paths::join(engine::paths::content(), 人->人物头像))));
    engine::Text* const 详情[]{敌人境界, 敌人战力, 敌人气血, 敌人法力,     敌人灵根,
                               敌人体魄, 敌人护体, 敌人遁速, 敌人施法威力, 敌人施法速度,
                               敌人功法, 敌人术法, 敌人法宝};
    if (!敌人->探查情况) {
        for (engine::Text* 字 : 详情)
            字->set_text(未知);
        return;
    }
    const auto 数 = [](int v) { return std::to_string(v); };
    敌人气血->set_text("气血:" + 数(人->气血上限) + "/" + 数(人->气血上限));
    敌人法力->set_text("法力:" + 数(人->法力上限) + "/" + 数(人->法力上限));
    敌人境界->set_text(静态工具::境界名称(人->人物等级));
    敌人战力->set_text("战力:" + 数(人->战力()));
    敌人灵根->set_text("灵根:" + 数(人->灵根));
    敌人体魄->set_text("体魄:" + 数(人->体魄));
    敌人护体->set_text("护体:" + 数(人->护体值));
    敌人遁速->set_text("遁速:" + 数(人->遁速));
    敌人施法威力->set_text("施法威力:" + 数(人->施法威力) + "%");
    敌人施法速度->set_text("施法速度:" + 数(人->施法速度));
    敌人功法->set_text(技法列表("功法:", 人->已装配功法));
    敌人术法->set_text(技法列表("术法:", 人->已装配术法));
    std::string 法宝 = "法宝:";
    for (const auto& 宝 : 人->法宝) {
        if (!宝->数据) continue;
        const int 品 = std::clamp(宝->品阶, 0, static_cast<int>(静态工具::品质名称.size()) - 1);
        法宝 += 静态工具::品阶颜色的物品名称(
                    宝->品阶, std::string(静态工具::品质名称[static_cast<std::size_t>(品)]) +
                                  宝->数据->物品名) +
                " ";
    }
    敌人法宝->set_text(法宝);
}

void 敌人详情面板逻辑::探查() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !敌人 || 等待中_) return;
    if (玩家->当前神识 <= 0) {
        提示::显示("神识不足");
    } else if (敌人->探查情况) {
        提示::显示("该敌人已探查过");
    } else {
        玩家->当前神识 -= 1;
        // The mark is kept on the map enemy, not on the panel, so it outlasts this view. It must
        // be set before 刷新, which decides by it whether to show the details.
        敌人->探查情况 = true;
        刷新();
        提示::显示("消耗了一点神识，成功探查该敌人!");
    }
}

void 敌人详情面板逻辑::关闭面板() {
    if (等待中_) return;
    if (UI管理器* 界面 = UI管理器::_instance()) 界面->关闭面板();
}

void 敌人详情面板逻辑::逃离() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (等待中_ || !玩家 || !敌人 || !敌人->敌人属性) return;
    const float 概率 = 战斗管理器::逃脱概率(玩家->遁速, 敌人->敌人属性->遁速);
    UI管理器* 界面 = UI管理器::_instance();
    // The chance comes from both sides' 遁速. At 0.3, a draw up to 0.3 escapes and a higher one
    // starts the battle at once, without the transition.
    if (engine::random::range(0.0f, 1.0f) <= 概率) {
        if (界面) 界面->关闭面板();
        提示::显示("成功逃离");
        return;
    }
    开战();
    提示::显示("逃离失败!进入战斗");
}

void 敌人详情面板逻辑::战斗() {
    if (等待中_ || !敌人 || !敌人->敌人属性) return;
    // The buttons stay disabled until the battle opens: a second tap neither starts a
    // second battle nor flees from the one under way.
    等待中_ = true;
    设置按钮可用(false);
    start_routine(进入战斗());
}

engine::Routine 敌人详情面板逻辑::进入战斗() {
    战斗过场->set_active(true);
    // The timer restarts at 0 as the overlay appears, since update advances it only while the
    // overlay is active. The routine then sleeps for 过场时间 while update draws the wipe.
    过场计时_ = 0;
    co_await engine::wait_seconds(过场时间);
    开战();
}

void 敌人详情面板逻辑::开战() {
    敌人状况* 目标 = 敌人;
    UI管理器* 界面 = UI管理器::_instance();
    // These checks come before any panel changes, so a missing manager or enemy leaves the screen
    // as it is.
    if (!界面 || !目标 || !目标->敌人属性) return;
    界面->关闭面板();
    界面->打开面板("战斗面板");
    // The battle manager is asked for only after 战斗面板 has opened; keep that order when changing
    // this.
    if (战斗管理器* 管理器 = 战斗管理器::实例()) 管理器->战斗初始化(*目标->敌人属性);
}

void 敌人详情面板逻辑::update(float dt) {
    if (!战斗过场->active_self()) return;
    // The ink wipes in from the top over the wait.
    过场计时_ += dt;
    // Only an image can be wiped in; another kind of widget is simply shown for the wait. At 0.25
    // of 0.5 seconds the fill is one half.
    if (auto* 图 = dynamic_cast<engine::Image*>(战斗过场))
        图->set_fill_amount(std::clamp(过场计时_ / 过场时间, 0.0f, 1.0f));
}

void 敌人详情面板逻辑::设置按钮可用(bool 可用) {
    for (engine::Button* 按钮 : {探查按钮, 离开按钮, 逃离按钮, 战斗按钮})
        按钮->set_interactable(可用);
}
