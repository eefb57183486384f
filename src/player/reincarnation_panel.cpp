#include "player/reincarnation_panel.h"

#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "player/point_button.h"
#include "player/save_system.h"

namespace {

// The element names of each attribute row, by attribute code 1..7.
struct 属性行 {
    const char* 值;
    const char* 按钮;
    const char* 减点;
    const char* 说明;  // shown when the row's points change, so every figure says what it does
};
constexpr 属性行 属性行表[新一世推演::属性数]{
    {"灵根值", "灵根加点按钮", "灵根减点按钮", "灵根：突破所耗修为每点少一分，至多七成"},
    {"体魄值", "体魄加点按钮", "体魄减点按钮", "体魄：肉身之本，每点都计入战力"},
    {"寿命值", "寿命加点按钮", "寿命减点按钮", "寿命：此生可活的年岁，每入幻境都要耗去寿元"},
    {"悟性值", "悟性加点按钮", "悟性减点按钮", "悟性：参悟功法所需真意每点少一分，至多七成"},
    {"福缘值", "福缘加点按钮", "福缘减点按钮", "福缘：搜寻与抽奖时更易得到上品"},
    {"丹毒值", "丹毒加点按钮", "丹毒减点按钮", "丹毒上限：身躯能承受的丹毒"},
    {"神识值", "神识加点按钮", "神识减点按钮", "神识：探查周遭所用，每次探查耗去一点"},
};
constexpr const char* 默认说明 = "以天命点塑造新一世的资质";

}  // namespace

转世面板逻辑::转世面板逻辑(std::string name) : Widget(std::move(name)) {}

void 转世面板逻辑::awake() {
    剩余点 = bind<engine::Text>("剩余点");
    标题 = bind<engine::Text>("面板标题");
    前世按钮 = bind<engine::Button>("前世按钮");
    前世面板 = bind<engine::Widget>("前世面板");
    前世文本 = bind<engine::Text>("前世文本");
    const 玩家数据* 玩家 = 玩家数据::Instance();
    for (int i = 0; i < 新一世推演::属性数; ++i) {
        属性值[i] = bind<engine::Text>(属性行表[i].值);
        auto* 按钮 = bind<加点按钮>(属性行表[i].按钮);
        按钮->attributePanel = this;
        按钮->属性类型 = i + 1;
        if (玩家) 按钮->节奏 = 加点节奏(玩家->成长表.加点按钮);
        bind<engine::Button>(属性行表[i].减点)->on_click.add_listener([this, i] {
            减少属性(i + 1);
        });
    }
    说明 = bind<engine::Text>("说明");
    bind<engine::Button>("重置按钮")->on_click.add_listener([this] { 重置所有加点(); });
    bind<engine::Button>("确认按钮")->on_click.add_listener([this] { 保存属性点(); });
    放弃按钮 = bind<engine::Button>("放弃按钮");
    放弃按钮->on_click.add_listener([this] { 放弃转世(); });
    前世按钮->on_click.add_listener([this] {
        if (const 玩家数据* p = 玩家数据::Instance()) 前世文本->set_text(上一世数据(*p));
        前世面板->set_active(true);
    });
    bind<engine::Button>("前世关闭按钮")->on_click.add_listener([this] {
        前世面板->set_active(false);
    });
    前世面板->set_active(false);
}

// A new save opens the panel as character creation; confirming the new life clears 新存档.
void 转世面板逻辑::on_enable() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !玩家->新存档) return;
    推演_.emplace(*玩家, 转世方式::创建角色);
    初始化();
}

void 转世面板逻辑::开始转世() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    // Replaces any earlier plan, so points placed but not confirmed are dropped. 初始化 uses the
    // widgets bound in awake, which must have run before.
    推演_.emplace(*玩家, 转世方式::转世重修);
    初始化();
}

void 转世面板逻辑::初始化() {
    const bool 转世 = 推演_ && 推演_->方式() == 转世方式::转世重修;
    前世按钮->set_active(转世);
    放弃按钮->set_active(转世);  // creation has no life to go back to
    前世面板->set_active(false);
    标题->set_text(转世 ? "转世重修" : "开创仙途");
    说明->set_text(默认说明);
    刷新显示();
}

void 转世面板逻辑::update(float) {
    // Refreshed on every update because the points owned can change while the panel is open,
    // without a click here.
    剩余点->set_text("剩余天命点: " + std::to_string(推演_ ? 推演_->剩余属性点() : 0));
}

void 转世面板逻辑::刷新显示() {
    for (int i = 0; i < 新一世推演::属性数; ++i)
        属性值[i]->set_text(engine::format("{0}", 推演_ ? 推演_->显示值(i + 1) : 0));
}

void 转世面板逻辑::增加属性(int 属性类型) {
    if (推演_) 推演_->增加属性(属性类型);
    说明属性(属性类型);
    刷新显示();
}

void 转世面板逻辑::减少属性(int 属性类型) {
    if (推演_) 推演_->减少属性(属性类型);
    说明属性(属性类型);
    刷新显示();
}

void 转世面板逻辑::说明属性(int 属性类型) {
    if (属性类型 >= 1 && 属性类型 <= 新一世推演::属性数)
        说明->set_text(属性行表[属性类型 - 1].说明);
}

void 转世面板逻辑::重置所有加点() {
    if (推演_) 推演_->重置所有加点();
    刷新显示();
}

void 转世面板逻辑::放弃转世() {
    if (!推演_ || 推演_->方式() != 转世方式::转世重修) return;
    推演_.reset();  // the old life stays whole
    面板门::关闭();
}

void 转世面板逻辑::保存属性点() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !推演_) return;
    推演_->确认(*玩家);
    推演_.reset();
    玩家->新存档 = false;
    面板门::关闭();
    存档系统::保存游戏();
    if (玩家->累积重修次数 > 0) 提示::显示("功法需要重新配置！");
}
