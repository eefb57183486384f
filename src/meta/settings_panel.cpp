#include "meta/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "data/mod_catalogue.h"
#include "data/toast_sink.h"

#include "engine/format.h"
#include "engine/input.h"
#include "engine/stored_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "meta/achievement_tracker.h"
#include "meta/guide.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "shell/audio_manager.h"
#include "shell/scene_ids.h"
#include "shell/scene_switcher.h"
#include "shell/ui_manager.h"

namespace {

const char* const 缩放键 = "界面缩放";
// Above 120 % the 900-unit panels would no longer fit the portrait screen.
constexpr float 最小缩放 = 0.8f, 最大缩放 = 1.2f;

float 取整缩放(float 缩放) {
    return std::clamp(std::round(缩放 * 20) / 20, 最小缩放, 最大缩放);
}

const char* const 删除提问 = "删除存档后，此生的修为、物品与成就都将消散，确定删除吗？";
const char* const 离开提问 = "此时离开幻境视为历练失败，只有命匣中的物品能带回。确定离开吗？";

int 当前场景() {
    auto* 管理器 = UI管理器::_instance();
    return 管理器 ? 管理器->当前场景ID : -1;
}

void 切换到(int 场景) {
    if (auto* 切换 = 场景切换管理器::Instance()) 切换->切换场景(场景);
}

}  // namespace

设置面板逻辑::设置面板逻辑(std::string name) : Widget(std::move(name)) {}

void 设置面板逻辑::awake() {
    音乐音量滑块 = bind<engine::Slider>("音乐音量滑块");
    音效音量滑块 = bind<engine::Slider>("音效音量滑块");
    音乐音量大小 = bind<engine::Text>("音乐音量大小");
    音效音量大小 = bind<engine::Text>("音效音量大小");
    界面缩放滑块 = bind<engine::Slider>("界面缩放滑块");
    界面缩放大小 = bind<engine::Text>("界面缩放大小");
    保存按钮 = bind<engine::Button>("保存按钮");
    返回按钮 = bind<engine::Button>("返回按钮");
    确认框_ = bind<engine::Widget>("确认框");
    确认文本_ = bind<engine::Text>("确认文本");
    确认框_->set_active(false);
    模组框_ = bind<engine::Widget>("模组框");
    模组框_->set_active(false);

    // The sliders take the stored volumes before any handler is attached, so opening the
    // panel stores nothing.
    if (auto* 音频 = 音频管理器::实例()) {
        音乐音量滑块->set_value_without_notify(音频->音乐音量);
        音效音量滑块->set_value_without_notify(音频->音效音量);
    }
    界面缩放滑块->set_value_without_notify(engine::Canvas::ui_scale());
    界面缩放大小->set_text(音量文本(engine::Canvas::ui_scale()));
    更新音量显示();
    界面缩放滑块->on_value_changed.add_listener([this](float v) { 设置界面缩放(v); });
    音乐音量滑块->on_value_changed.add_listener([this](float v) { 设置音乐音量(v); });
    音效音量滑块->on_value_changed.add_listener([this](float v) { 设置音效音量(v); });
    保存按钮->on_click.add_listener([this] { 保存(); });
    返回按钮->on_click.add_listener([this] { 返回首页(); });
    bind<engine::Button>("删除存档按钮")->on_click.add_listener([this] { 删除存档(); });
    bind<engine::Button>("重新引导按钮")->on_click.add_listener([this] { 重新引导(); });
    说明页_ = bind<engine::Widget>("玩法说明页");
    bind<engine::Button>("玩法说明按钮")->on_click.add_listener([this] {
        说明页_->set_active(true);
        说明页_->set_as_last_sibling();
    });
    说明页_->set_active(false);
    bind<engine::Button>("模组按钮")->on_click.add_listener([this] { 显示模组(); });
    bind<engine::Button>("模组关闭按钮")->on_click.add_listener([this] {
        模组框_->set_active(false);
    });
    bind<engine::Button>("确定按钮")->on_click.add_listener([this] {
        确认框_->set_active(false);
        if (auto 动作 = std::exchange(确定后_, {})) 动作();
    });
    bind<engine::Button>("取消按钮")->on_click.add_listener([this] {
        确认框_->set_active(false);
        确定后_ = {};
    });
}

void 设置面板逻辑::on_enable() {
    const bool 在幻境 = 当前场景() == 场景编号::幻境;
    保存按钮->set_active(!在幻境);
    返回按钮->set_active(在幻境);
    确认框_->set_active(false);
    说明页_->set_active(false);
    模组框_->set_active(false);
    确定后_ = {};
}

std::string 设置面板逻辑::音量文本(float 音量) {
    return std::to_string(static_cast<int>(engine::round_half_even(音量 * 100.0))) + "%";
}

void 设置面板逻辑::设置音乐音量(float 音量) {
    if (auto* 音频 = 音频管理器::实例()) 音频->设置音乐音量(音量);
    更新音量显示();
}

void 设置面板逻辑::设置音效音量(float 音量) {
    if (auto* 音频 = 音频管理器::实例()) 音频->设置音效音量(音量);
    更新音量显示();
}

void 设置面板逻辑::设置界面缩放(float 缩放) {
    待用缩放_ = 取整缩放(缩放);
    界面缩放大小->set_text(音量文本(*待用缩放_));
}

void 设置面板逻辑::update(float) {
    const engine::Input& 输入 = engine::Input::current();
    if (!待用缩放_ || 输入.button_held() || 输入.touch_count() > 0) return;
    engine::Canvas::set_ui_scale(*待用缩放_);
    engine::StoredSettings::instance().set_float(缩放键, *std::exchange(待用缩放_, std::nullopt));
    engine::StoredSettings::instance().flush();
}

float 设置面板逻辑::已存界面缩放() {
    return 取整缩放(engine::StoredSettings::instance().get_float(缩放键, 1));
}

void 设置面板逻辑::更新音量显示() {
    音乐音量大小->set_text(音量文本(音乐音量滑块->value()));
    音效音量大小->set_text(音量文本(音效音量滑块->value()));
}

// The player is told whether the progress is now safe on disk.
void 设置面板逻辑::保存() {
    提示::显示(存档系统::保存游戏() ? "游戏已保存" : "保存失败，进度未能写入");
    关闭面板();
}

void 设置面板逻辑::关闭面板() {
    if (auto* 管理器 = UI管理器::_instance()) 管理器->关闭面板();
}

// The hints come back from the first step once the panel is out of the way.
void 设置面板逻辑::重新引导() {
    新手引导::重新引导();
    提示::显示("引导已重新开始");
    关闭面板();
}

std::string 设置面板逻辑::模组文本() {
    const std::vector<模组状态>& 模组 = 模组目录::本次();
    if (模组.empty()) return "没有找到模组。\n模组放在：" + 模组目录::文件夹();
    std::string 文本;
    for (const 模组状态& 一个 : 模组) {
        文本 += 一个.信息.名称 + (一个.信息.版本.empty() ? "" : " " + 一个.信息.版本);
        文本 += 一个.已载入
                    ? "：已载入\n"
                    : "：未载入（" + std::to_string(一个.问题.size()) + " 处问题，见日志）\n";
    }
    return 文本;
}

void 设置面板逻辑::显示模组() {
    bind<engine::Text>("模组列表")->set_text(模组文本());
    模组框_->set_active(true);
    模组框_->set_as_last_sibling();
}

void 设置面板逻辑::删除存档() {
    询问(删除提问, [] {
        存档系统::删除存档();
        if (auto* 成就 = 成就管理器::instance()) 成就->清空成就存档();
        切换到(场景编号::标题);
    });
}

void 设置面板逻辑::返回首页() {
    询问(离开提问, [] {
        // Leaving a run early fails it: only the casket comes home.
        玩家数据* 玩家 = 玩家数据::Instance();
        if (玩家 && 玩家->当前副本)
            玩家->当前副本->判负离开(场景编号::标题);
        else
            切换到(场景编号::标题);
    });
}

void 设置面板逻辑::询问(const std::string& 问题, std::function<void()> 确定后) {
    确认文本_->set_text(问题);
    确定后_ = std::move(确定后);
    确认框_->set_active(true);
    确认框_->set_as_last_sibling();
}
