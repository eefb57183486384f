#include "combat/battle_panel.h"

#include <algorithm>

#include "combat/auto_battle.h"
#include "combat/battle_item_bar.h"
#include "combat/battle_manager.h"
#include "combat/cast_button.h"
#include "combat/combatant.h"
#include "combat/combatant_readout.h"
#include "combat/progress_track.h"
#include "combat/status_text.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "shell/choice_tint.h"

namespace {

constexpr float 日志行宽 = 940;

// A widget's rect in its parent's units, as its siblings' are.
engine::Rect 在父中(const engine::Widget& w) {
    // Adds the anchored position to the widget's own rect, which makes siblings directly
    // comparable.
    const engine::Rect r = w.rect();
    return {w.anchored_position().x + r.x, w.anchored_position().y + r.y, r.w, r.h};
}

// Overlapping by more than rounding: texts placed edge to edge do not cover each other.
bool 相交(const engine::Rect& a, const engine::Rect& b) {
    constexpr float 容差 = 0.5f;
    // A text ending at 100 and one starting at 99.8 don't count as overlapping, since 99.8 + 0.5
    // is past 100.
    return a.x + 容差 < b.max().x && b.x + 容差 < a.max().x && a.y + 容差 < b.max().y &&
           b.y + 容差 < a.max().y;
}

}  // namespace

战斗面板逻辑::战斗面板逻辑(std::string name) : engine::Widget(std::move(name)) {}

void 战斗面板逻辑::awake() {
    管理器 = bind<战斗管理器>("战斗管理器");
    玩家信息 = bind<战斗人物UI逻辑>("玩家信息");
    敌人信息 = bind<战斗人物UI逻辑>("敌人信息");
    立绘 = bind<engine::Image>("立绘");
    进度 = bind<战斗进度条逻辑>("战斗进度条");
    术法栏 = bind<engine::Widget>("术法栏");
    日志视图 = bind<engine::ScrollView>("日志视图");
    日志内容 = bind<engine::Widget>("日志内容");
    结束面板 = bind<engine::Widget>("结束面板");
    结束文本 = bind<engine::Text>("结束文本");
    剩余时间 = bind<engine::Text>("剩余时间");
    胜负特效位 = bind<engine::Widget>("胜负特效位");
    跳过按钮 = bind<engine::Button>("跳过按钮");
    逃脱按钮 = bind<engine::Button>("逃脱按钮");
    物品栏 = bind<战斗中物品栏逻辑>("物品栏");
    bind<engine::Button>("结束按钮")->on_click.add_listener([this] { 管理器->结束按钮(); });
    跳过按钮->on_click.add_listener([this] { 管理器->跳过(); });
    逃脱按钮->on_click.add_listener([this] { 管理器->逃脱(); });
    bind<engine::Button>("物品栏按钮")->on_click.add_listener([this] { 管理器->物品栏显示(); });
    自动按钮 = bind<engine::Button>("自动按钮");
    自动按钮->on_click.add_listener([this] { 切换自动(); });
    服药按钮 = bind<engine::Button>("服药按钮");
    服药文字 = bind<engine::Text>("服药按钮文字");
    服药按钮->on_click.add_listener([this] { 切换服药(); });
    for (const int 倍速 : 自动战斗::倍速档) {
        auto* 按钮 = bind<engine::Button>(engine::format("倍速{0}按钮", 倍速));
        按钮->on_click.add_listener([this, 倍速] { 设置倍速(倍速); });
        倍速按钮组.emplace_back(倍速, 按钮);
    }

    管理器->准备人物();
    玩家信息->绑定(*管理器->玩家属性);
    敌人信息->绑定(*管理器->敌人属性);
    管理器->玩家属性->法宝格子父物体 = bind<engine::Widget>("玩家法宝栏");
    管理器->敌人属性->法宝格子父物体 = bind<engine::Widget>("敌人法宝栏");
    结束面板->set_active(false);
    物品栏->set_active(false);
}

void 战斗面板逻辑::update(float) {
    if (管理器->战斗序号 != 已建序号_) 重建();
    读按键();
    显示选项();
    同步日志();
    同步状态文本();
    同步特效();
    if (结束面板->active_self() != 管理器->结束面板显示) 结束面板->set_active(管理器->结束面板显示);
    结束文本->set_text(管理器->结束文本);
    剩余时间->set_text(幻境剩余时间文本(玩家数据::Instance()));
    if (物品栏->active_self() != 管理器->物品栏显示中) 物品栏->set_active(管理器->物品栏显示中);
    const bool 可行动 = 管理器->玩家能否施法;
    跳过按钮->set_color(可行动 ? engine::Color::white() : engine::Color::hex(0x9A9A9A));
    逃脱按钮->set_color(可行动 ? engine::Color::white() : engine::Color::hex(0x9A9A9A));
}

void 战斗面板逻辑::切换自动() {
    if (玩家数据* 玩家 = 玩家数据::Instance()) 玩家->自动战斗 = !玩家->自动战斗;
}

void 战斗面板逻辑::切换服药() {
    if (玩家数据* 玩家 = 玩家数据::Instance())
        玩家->自动服药气血 = 自动战斗::下一服药档(玩家->自动服药气血);
}

void 战斗面板逻辑::设置倍速(int 倍速) {
    if (玩家数据* 玩家 = 玩家数据::Instance()) 玩家->战斗倍速 = 自动战斗::规范倍速(倍速);
}

// Keys reach the battle only while it is the panel on top.
void 战斗面板逻辑::读按键() {
    const UI管理器* 界面 = UI管理器::_instance();
    if (界面 && 界面->当前面板 != this) return;
    const engine::Input& 输入 = engine::Input::current();
    if (管理器->结束面板显示) {
        if (输入.key_pressed("space")) 管理器->结束按钮();
        return;
    }
    std::size_t 序号 = 0;
    for (std::size_t i = 0; i < 术法栏->child_count(); ++i) {
        auto* 按钮 = dynamic_cast<施法按钮逻辑*>(&术法栏->child(i));
        if (!按钮 || 按钮->destroy_pending()) continue;
        if (++序号 <= 6 && 输入.key_pressed(std::to_string(序号))) 按钮->点击();
    }
    if (输入.key_pressed("space")) 管理器->跳过();
    if (输入.key_pressed("e")) 管理器->逃脱();
    if (输入.key_pressed("i")) 管理器->物品栏显示();
    if (输入.key_pressed("a")) 切换自动();
}

void 战斗面板逻辑::显示选项() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    自动按钮->set_color(选择颜色(玩家->自动战斗));
    服药文字->set_text(玩家->自动服药气血 > 0 ? engine::format("服药{0}%", 玩家->自动服药气血)
                                              : std::string("服药:关"));
    const int 倍速 = 自动战斗::规范倍速(玩家->战斗倍速);
    for (const auto& [档, 按钮] : 倍速按钮组)
        按钮->set_color(选择颜色(档 == 倍速));
}

void 战斗面板逻辑::重建() {
    已建序号_ = 管理器->战斗序号;
    for (std::size_t i = 0; i < 日志内容->child_count(); ++i)
        日志内容->child(i).destroy();
    已显示日志_ = 已显示状态文本_ = 已显示特效_ = 0;
    for (std::size_t i = 0; i < 术法栏->child_count(); ++i)
        术法栏->child(i).destroy();
    int 序号 = 0;
    for (const auto& 术法 : 管理器->玩家属性->已装配术法) {
        auto& 按钮 = 术法栏->add_child<施法按钮逻辑>();
        按钮.初始化(术法);
        if (++序号 <= 6) 按钮.设置按键提示(std::to_string(序号));
    }
    if (管理器->头像 != 立绘图片_) {
        立绘图片_ = 管理器->头像;
        立绘->set_sprite(立绘图片_.empty()
                             ? nullptr
                             : engine::Sprite::whole(engine::load_texture(
                                   engine::paths::join(engine::paths::content(), 立绘图片_))));
    }
}

void 战斗面板逻辑::同步日志() {
    const auto& 日志 = 管理器->日志文本;
    if (已显示日志_ > 日志.size()) 已显示日志_ = 0;  // a new battle cleared the records
    // With nothing new, the scroll position is left where the player put it.
    if (已显示日志_ == 日志.size()) return;
    for (; 已显示日志_ < 日志.size(); ++已显示日志_) {
        auto& 行 = 日志内容->add_child<engine::Text>("日志文本");
        行.set_font_size(28);
        行.set_wrap(true);
        行.set_color(engine::Color::hex(0x2B2B2B));
        行.set_alignment(engine::TextAnchor::upper_left);
        行.set_raycast_target(false);
        行.set_text(日志[已显示日志_]);
        // The width is set first so the wrapped height is measured against it; the second call
        // then applies that height, at least 40.
        行.set_size({日志行宽, 40});
        行.set_size({日志行宽, std::max(40.0f, 行.preferred_size().y)});
    }
    std::size_t 在场 = 0;
    // Counts from the newest line back, so the lines beyond 日志显示上限 that get removed are the
    // oldest.
    for (std::size_t i = 日志内容->child_count(); i-- > 0;) {
        engine::Node& 行 = 日志内容->child(i);
        if (行.destroy_pending()) continue;
        if (++在场 > 日志显示上限) 行.destroy();
    }
    日志视图->set_vertical_normalized_position(0);
}

void 战斗面板逻辑::同步状态文本() {
    const auto& 记录 = 管理器->状态文本记录;
    if (已显示状态文本_ > 记录.size()) 已显示状态文本_ = 0;
    for (; 已显示状态文本_ < 记录.size(); ++已显示状态文本_) {
        const auto& 条 = 记录[已显示状态文本_];
        auto* 父 = dynamic_cast<engine::Widget*>(条.父物体);
        // A text whose portrait is missing or going away is dropped for good, since the counter
        // still moves past it.
        if (!父 || 父->destroy_pending()) continue;
        auto& 字 = 父->add_child<状态文本逻辑>();
        字.set_size({360, 60});
        字.初始化(条.文本, 条.颜色代码);
        安放状态文本(字, 条.偏移);
    }
}

void 战斗面板逻辑::安放状态文本(状态文本逻辑& 字, engine::Vec2 偏移) const {
    字.set_anchored_position(偏移);
    // Wholly on the screen: a portrait at the screen's edge scatters some texts past it.
    const engine::Rect 屏 = screen_rect(), 现 = 字.screen_rect();
    // The smallest shift that brings the text inside, 0 if it already is. On a screen 1920 wide, a
    // text 360 wide at x 1800 gets 1920 - 1800 - 360 = -240; one at -50 gets 50.
    const engine::Vec2 移{std::clamp(0.0f, 屏.x - 现.x, 屏.x + 屏.w - 现.x - 现.w),
                          std::clamp(0.0f, 屏.y - 现.y, 屏.y + 屏.h - 现.y - 现.h)};
    // The shift is in screen units, so it is divided by the text's scale: 360 units shown 180 wide
    // is a scale of 0.5, and -240 becomes -480.
    字.set_anchored_position(字.anchored_position() + 移 / (现.w / 字.size().x));
    // Then below every text still rising from the same portrait that it would cover, so
    // successive hits read one under another. Moving only down, each is passed once.
    for (bool 移动了 = true; 移动了;) {
        // Scans all siblings again after a move, because the new place may cover one already
        // checked in this pass.
        移动了 = false;
        for (std::size_t i = 0; i < 字.parent()->child_count(); ++i) {
            auto* 旁 = dynamic_cast<状态文本逻辑*>(&字.parent()->child(i));
            if (!旁 || 旁 == &字 || 旁->destroy_pending() || !相交(在父中(*旁), 在父中(字)))
                continue;
            // Puts the text's top on the neighbour's bottom edge: with that edge at 40 and a rect
            // reaching 30 above the anchor, the anchor goes to 10.
            字.set_anchored_position({字.anchored_position().x, 在父中(*旁).y - 字.rect().max().y});
            移动了 = true;
        }
    }
}

void 战斗面板逻辑::同步特效() {
    const auto& 记录 = 管理器->特效记录;
    if (已显示特效_ > 记录.size()) 已显示特效_ = 0;
    for (; 已显示特效_ < 记录.size(); ++已显示特效_) {
        const auto& 效 = 记录[已显示特效_];
        auto* 父 = dynamic_cast<engine::Widget*>(效.父物体);
        const bool 在头像上 = 父 && !父->destroy_pending();
        // Effects without a live portrait, such as victory and defeat recorded with a null parent,
        // go to the shared place.
        auto& 字 = (在头像上 ? *父 : *胜负特效位).add_child<状态文本逻辑>("特效");
        // Victory and defeat take the place the layout keeps above the end panel's box.
        if (在头像上)
            字.set_size({700, 200});
        else
            字.fill_parent();
        字.set_font_size(效.名称 == "破体" ? 64 : 150);
        字.上浮速度 = 20;
        字.显示持续时间 = 1.0f;
        // Any name other than the two results reads as 破体. Colour 5 falls to the yellow default
        // and 3 is red.
        字.初始化(效.名称 == "胜利"   ? "胜 利"
                  : 效.名称 == "败北" ? "败 北"
                                      : "破体!",
                  效.名称 == "胜利" ? 5 : 3);
    }
}
