/*
 * Maps each option kind to an action in one shared table and runs the matching one when an entry
 * is clicked. Registration fills the table; a click looks it up by 选项卡, so an action registered
 * after the entry was made still applies.
 */
#include "run/run_option.h"

#include <map>

#include "data/map_template.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/ui_manager.h"

namespace {

std::map<选项, 选项逻辑::动作>& 动作表() {
    // Built on first use, so registering works even during static initialisation.
    static std::map<选项, 选项逻辑::动作> 表;
    return 表;
}

// The background picture of each kind, by the kind's value.
constexpr std::array<int, 7> 背景序号{1, 6, 3, 0, 6, 5, 4};
// The one index from 0 to 6 that 背景序号 leaves free.
constexpr int 撤离背景 = 2;

const char* 种类名称(选项 种类) {
    static constexpr const char* 名称[]{"搜索", "进入", "敌人", "事件", "前往", "解锁", "探查"};
    return 名称[static_cast<int>(种类)];
}

}  // namespace

选项逻辑::选项逻辑(std::string 名称) : Button(std::move(名称)) {
    on_click.add_listener([this] { 点击(); });
}

void 选项逻辑::注册动作(选项 种类, 动作 做法) {
    动作表()[种类] = std::move(做法);
}

void 选项逻辑::awake() {
    // The entry is its own background image, so bj() changes the sprite of the button itself.
    背景 = this;
    选项类型 = bind<engine::Text>("选项类型");
    选项文案 = bind<engine::Text>("选项文案");
}

void 选项逻辑::设置文字(const std::string& 类型, const std::string& 文案) {
    if (选项类型) 选项类型->set_text(类型);
    if (选项文案) 选项文案->set_text(文案);
    set_name(文案);
}

bool 选项逻辑::是撤离(const std::string& 事件名称) {
    return 是撤离事件(事件名称);
}

void 选项逻辑::bj() {
    const bool 撤离 = 选项卡 == 选项::事件 && 是撤离(事件预制体);
    // For example 敌人 has value 2, which picks picture 3, while 进入 and 前往 share picture 6.
    const int 序号 = 撤离 ? 撤离背景 : 背景序号[static_cast<std::size_t>(选项卡)];
    if (auto* 图 = dynamic_cast<engine::Image*>(find("选项卡背景/" + std::to_string(序号))))
        if (背景) 背景->set_sprite(图->sprite());
    if (撤离 && 选项类型) 选项类型->set_text("撤离");
}

void 选项逻辑::点击() {
    if (auto* 界面 = UI管理器::_instance(); 界面 && 界面->当前面板) return;
    auto 位置 = 动作表().find(选项卡);
    // An empty function registered for a kind counts as no action.
    if (位置 == 动作表().end() || !位置->second) {
        engine::log::warning(std::string("选项尚未开放: ") + 种类名称(选项卡));
        return;
    }
    // The action may rebuild the option bar, which destroys this entry at the frame's end.
    auto 做法 = 位置->second;
    做法(*this);
}
