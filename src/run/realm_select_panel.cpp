#include "run/realm_select_panel.h"

#include <algorithm>

#include "data/item_registry.h"
#include "data/map_template.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "run/evacuation_window.h"
#include "run/realm_choice.h"
#include "shell/choice_tint.h"
#include "shell/scene_ids.h"
#include "shell/scene_switcher.h"
#include "shell/ui_manager.h"

namespace {

constexpr const char* 副本按钮预制体 = "ui/run/realm_entry.json";
constexpr const char* 难度按钮名称[]{"试炼按钮", "挑战按钮", "天骄按钮"};

void 消息(const std::string& 文本) {
    if (auto* 界面 = UI管理器::_instance()) 界面->消息提示(文本);
}

}  // namespace

副本按钮::副本按钮(std::string 名称) : Button(std::move(名称)) {
    on_click.add_listener([this] { 点击(); });
}

// Bound when first needed: an entry is filled right after it is made, before it wakes.
void 副本按钮::绑定() {
    if (名称_) return;
    名称_ = bind<engine::Text>("名称");
    解锁_ = bind<engine::Text>("解锁");
}

void 副本按钮::设置(const 幻境数据& 幻境, 地图面板逻辑& 面板) {
    绑定();
    // Only the address is kept, so the realm data must outlive the entry.
    数据 = &幻境;
    mb = &面板;
    set_name(幻境.地图名称);  // a script presses an entry by the realm's name
    if (名称_) 名称_->set_text(幻境.地图名称);
    刷新解锁文字();
}

void 副本按钮::刷新解锁文字() {
    if (!解锁_ || !数据) return;
    const auto* 玩家 = 玩家数据::Instance();
    // Without a player the count is 0, so only realms that need no earlier runs read as open.
    const int 已进 = 玩家 ? 玩家->累积进幻境次数 : 0;
    if (!数据->地图预制体)
        解锁_->set_text("未开放");
    else if (已进 < 数据->解锁次数)
        解锁_->set_text(engine::format("进入{0}次幻境后开放", 数据->解锁次数));
    else
        解锁_->set_text("已开放");
}

void 副本按钮::点击() {
    if (!mb) return;
    // Must be set before the call, which reads it to decide which difficulty buttons to show.
    mb->副本 = this;
    mb->点击副本按钮();
}

地图面板逻辑::地图面板逻辑(std::string 名称) : Widget(std::move(名称)) {}

void 地图面板逻辑::awake() {
    if (!claim_instance_or_destroy()) return;
    地图详情面板 = bind<engine::Widget>("地图详情面板");
    for (int i = 0; i < 3; ++i) {
        auto* 按钮 = bind<engine::Button>(难度按钮名称[i]);
        按钮->on_click.add_listener([this, i] { 选择难度(i); });
        难度按钮_[i] = 按钮;
    }
    bind<engine::Button>("进入幻境按钮")->on_click.add_listener([this] { 进入幻境(); });
    副本名称_ = bind<engine::Text>("副本名称");
    副本描述_ = bind<engine::Text>("副本描述");
    难度_ = bind<engine::Text>("难度");
    寿命_ = bind<engine::Text>("寿命");
    敌人境界_ = bind<engine::Text>("敌人境界");
    推荐战力_ = bind<engine::Text>("推荐战力");
    须知框_ = bind<engine::Widget>("入境须知框");
    须知文本_ = bind<engine::Text>("入境须知文本");
    不再提示_ = bind<engine::Toggle>("不再提示开关");
    不再提示_->on_value_changed.add_listener([](bool 不再) {
        if (auto* 玩家 = 玩家数据::Instance()) 玩家->入境须知 = !不再;
    });
    bind<engine::Button>("入境确认按钮")->on_click.add_listener([this] { 踏入(); });
    bind<engine::Button>("入境取消按钮")->on_click.add_listener([this] {
        须知框_->set_active(false);
    });
    须知框_->set_active(false);
    创建副本按钮();
    地图详情面板->set_active(false);
}

void 地图面板逻辑::on_destroy() {
    release_instance();
}

// One entry per realm of the registry, in panel order.
void 地图面板逻辑::创建副本按钮() {
    auto* 列表 = bind<engine::Widget>("幻境列表");
    std::vector<const 幻境数据*> 幻境 = 物品数据管理器::实例().定义().幻境.全部();
    // A stable sort, so realms with equal 排序 keep the registry's order.
    std::ranges::stable_sort(幻境, {}, &幻境数据::排序);
    for (const auto* 项 : 幻境) {
        try {
            auto& 按钮 = engine::Layouts::instantiate_as<副本按钮>(副本按钮预制体, *列表);
            按钮.设置(*项, *this);
            副本列表.push_back(&按钮);
        } catch (const engine::LayoutError& e) {
            // Entries made so far stay in the list; the remaining realms get none.
            engine::log::error(e.what());
            return;
        }
    }
}

void 地图面板逻辑::on_enable() {
    提示 = false;
    if (须知框_) 须知框_->set_active(false);
    初始化数据();
    for (auto* 按钮 : 副本列表)
        按钮->刷新解锁文字();
}

void 地图面板逻辑::初始化数据() {
    当前难度 = -1;
    // Holds until 选择难度 puts in the realm's own cost.
    消耗寿命 = 1;
}

void 地图面板逻辑::点击副本按钮() {
    if (地图详情面板) {
        地图详情面板->set_active(true);
        显示难度按钮();
    }
    // Picking a realm, even the same one again, drops the difficulty. 进入幻境 then refuses until 选择难度
    // has run, so the cost charged belongs to the realm now chosen.
    当前难度 = -1;
}

void 地图面板逻辑::显示难度按钮() {
    for (int i = 0; i < 3; ++i)
        if (难度按钮_[i]) 难度按钮_[i]->set_active(副本 && 副本->数据->提供难度(i));
}

void 地图面板逻辑::选择难度(int x) {
    当前难度 = x;
    if (副本) 消耗寿命 = 副本->数据->消耗寿命;
}

void 地图面板逻辑::标出所选() {
    const bool 选了幻境 = 副本 && 地图详情面板 && 地图详情面板->active_self();
    for (auto* 按钮 : 副本列表)
        按钮->set_color(选择颜色(!选了幻境 || 按钮 == 副本));  // before a choice all stand alike
    // With no difficulty chosen, all three buttons get the same tint.
    for (int i = 0; i < 3; ++i)
        if (难度按钮_[i]) 难度按钮_[i]->set_color(选择颜色(当前难度 < 0 || 当前难度 == i));
}

void 地图面板逻辑::update(float) {
    标出所选();
    if (!副本 || !地图详情面板 || !地图详情面板->active_self()) return;
    const 幻境数据& d = *副本->数据;
    副本名称_->set_text(d.地图名称);
    副本描述_->set_text(d.地图描述);
    寿命_->set_text(engine::format("消耗寿命:{0}年", d.消耗寿命));
    const bool 已选 = 当前难度 >= 0 && 当前难度 < 3;
    难度_->set_text(std::string("当前难度:") + (已选 ? 难度名称(当前难度) : ""));
    敌人境界_->set_text("敌人境界:" + (已选 ? d.敌人境界(当前难度) : std::string()));
    if (已选) 推荐战力_->set_text("推荐战力:" + std::to_string(d.推荐战力(当前难度)));
}

void 地图面板逻辑::进入幻境() {
    auto* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    if (玩家->已装配功法.empty() && !提示) {
        提示 = true;
        return 消息("未装配功法!");
    }
    if (!副本 || !副本->数据->地图预制体) return 消息("当前幻境未开放");
    if (当前难度 < 0) return 消息("未选择幻境难度");
    const int 差 = 副本->数据->解锁次数 - 玩家->累积进幻境次数;
    if (差 > 0) return 消息(engine::format("还需进入{0}次幻境开放该幻境", 差));
    if (玩家->寿命 - 玩家->已用寿命 < 消耗寿命) return 消息("当前寿命不足以进入幻境");
    if (!玩家->入境须知) return 踏入();
    // Before the first runs are paid for, the player reads what a run costs and risks.
    须知文本_->set_text(入境须知文本(*玩家, 消耗寿命));
    不再提示_->set_is_on_without_notify(false);
    须知框_->set_active(true);
}

std::string 地图面板逻辑::入境须知文本(const 玩家数据& 玩家, int 消耗寿命) {
    const int 每次 = std::max(消耗寿命, 1);
    const int 余寿 = 玩家.寿命 - 玩家.已用寿命 - 每次;
    return engine::format("此行耗寿{0}年，之后余寿{1}年，\n照此还能再入幻境{2}次。\n\n", 每次, 余寿,
                          std::max(余寿, 0) / 每次) +
           "时辰耗尽或斗法落败，便是失败：\n背包与法宝袋里的东西尽数失去，\n"
           "只有命匣里的能带回，所学功法不失。\n\n" +
           engine::format(
               "三条出路：\n· 常规撤离，走到便能回；\n· 倒计时撤离，余时不足{0}息即关闭；\n"
               "· 击杀撤离，需先击杀{1}个敌人。",
               static_cast<int>(成功撤离面板::撤离点关闭时间), 成功撤离面板::撤离所需击杀);
}

void 地图面板逻辑::踏入() {
    auto* 玩家 = 玩家数据::Instance();
    if (!玩家 || !副本) return;
    须知框_->set_active(false);
    // The cost is charged and the run marked before the save, so no crash or back-out
    // between the save and the realm gives the years back, and no kill in the realm keeps
    // the backpack.
    玩家->已用寿命 += 消耗寿命;
    玩家->幻境未结算 = true;
    存档系统::保存游戏();
    玩家->初始化状态();
    幻境选择::当前() = {副本->数据, 当前难度};
    if (auto* 切换 = 场景切换管理器::Instance())
        切换->切换场景(场景编号::幻境);
    else
        engine::log::error("没有场景切换管理器，无法进入幻境");
}

void 地图面板逻辑::关闭() {
    if (auto* 界面 = UI管理器::_instance()) 界面->关闭面板();
}
