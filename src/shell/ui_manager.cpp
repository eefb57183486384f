#include "shell/ui_manager.h"

#include <algorithm>
#include <utility>

#include "engine/app.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "player/player_state.h"
#include "shell/toast.h"

namespace {
// The tag of a popup inside a panel: the back key closes it before the panel.
constexpr const char* 弹窗标签 = "弹窗";
}  // namespace

UI管理器::UI管理器() : UI管理器(场景设置{}) {}

UI管理器::UI管理器(场景设置 设置)
    : Node("UI管理器"),
      面板层(设置.面板层),
      消息层(设置.消息层),
      按钮层(设置.按钮层),
      消息框(std::move(设置.消息框)),
      面板预制体列表(std::move(设置.面板预制体列表)) {}

void UI管理器::awake() {
    if (!claim_instance_or_destroy()) return;
    // Toasts raised by game data show in this scene while it lives, and the screens under
    // the frame open this scene's panels.
    先前接收者_ = 提示::设置接收者([this](const std::string& text) { 消息提示(text); });
    先前管理者_ = 面板门::设置管理者(this);
}

UI管理器::~UI管理器() {
    on_destroy();
}

// Also run by the destructor, so a manager deleted without a tear-down (taken out of its
// scene and dropped) never stays registered nor keeps the toasts or the panel door pointed
// at itself.
void UI管理器::on_destroy() {
    if (!release_instance()) return;
    提示::设置接收者(std::move(先前接收者_));
    面板门::设置管理者(std::exchange(先前管理者_, nullptr));
}

void UI管理器::start() {
    if (auto* app = engine::App::current()) 当前场景ID = app->scenes().active_index();
    初始化场景面板();
    // A new save opens the reincarnation panel as character creation; the mark stays until
    // the new life is confirmed, so quitting half-way brings the panel back next time.
    auto* 玩家 = 玩家数据::Instance();
    if (玩家 && 玩家->新存档 && 有面板("转世面板")) 打开面板("转世面板");
}

void UI管理器::初始化场景面板() {
    if (!面板层) {
        engine::log::error("UI管理器没有面板层，面板未生成");
        return;
    }
    for (const auto& 文件 : 面板预制体列表) {
        if (文件.empty()) continue;
        // A panel whose layout has problems is made now all the same, so they are told.
        if (按需生成面板_)
            if (const auto 模板 = engine::Layouts::load(文件);
                模板->ok() && !模板->root_name().empty()) {
                if (!面板字典.contains(模板->root_name()))
                    待生成面板_.try_emplace(模板->root_name(), 文件);
                continue;
            }
        生成面板(文件);
    }
}

void UI管理器::生成面板(const std::string& 文件) {
    try {
        auto 面板 = engine::Layouts::instantiate(文件);
        const std::string 名称 = 面板->name();
        if (!面板字典.contains(名称)) {
            engine::Widget& 实例 = *面板;
            try {
                面板层->adopt(std::move(面板));
            } catch (const engine::LayoutError&) {
                实例.detach();  // a panel that cannot bind never stays half-made
                throw;
            }
            实例.set_active(false);
            面板字典[名称] = &实例;
        }
        engine::log::info("已生成" + 名称);
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
    }
}

bool UI管理器::有面板(const std::string& 面板名称) const {
    return 面板字典.contains(面板名称) || 待生成面板_.contains(面板名称);
}

void UI管理器::打开面板(const std::string& 面板名称) {
    if (auto 待生成 = 待生成面板_.extract(面板名称)) 生成面板(待生成.mapped());
    auto 找到 = 面板字典.find(面板名称);
    if (找到 == 面板字典.end()) {
        engine::log::warning("未找到面板: " + 面板名称 + "，请检查是否已初始化或名称是否正确");
        return;
    }
    auto* 面板 = 找到->second;
    面板->set_active(true);
    // The panel opened last is drawn over the others.
    面板->set_as_last_sibling();
    已打开面板 = true;
    当前面板 = 面板;
}

void UI管理器::update(float) {
    if (!已打开面板 || !engine::Input::current().back_pressed()) return;
    if (关闭面板上的框() || 关闭面板内弹窗()) return;
    const auto* 守卫 = dynamic_cast<const 返回键守卫*>(当前面板);
    if (!守卫 || 守卫->可用返回键关闭()) 关闭面板();
}

// A box opened over the panels (an item's details, a description) takes the back key
// first: it is what the player looks at. The ghost and highlight of a drag take no touches
// and are left alone.
bool UI管理器::关闭面板上的框() {
    for (std::size_t i = 面板层->child_count(); i-- > 0;) {
        auto* 部件 = dynamic_cast<engine::Widget*>(&面板层->child(i));
        if (!部件 || !部件->active_self() || 部件->destroy_pending()) continue;
        if (std::ranges::any_of(面板字典, [&](const auto& 项) { return 项.second == 部件; }))
            return false;  // what lies below the top panel is not over it
        if (const auto* 图 = dynamic_cast<engine::Graphic*>(部件); 图 && 图->raycast_target()) {
            部件->destroy();
            return true;
        }
    }
    return false;
}

// A popup open inside the current panel (an element tagged 弹窗) takes the back key next,
// the one drawn on top of the others; the panel closes only once none is open.
bool UI管理器::关闭面板内弹窗() {
    engine::Widget* 最上层 = nullptr;
    for (auto* 部件 : 当前面板->find_all_in_children<engine::Widget>(false))
        if (部件->tag() == 弹窗标签) 最上层 = 部件;
    if (!最上层) return false;
    最上层->set_active(false);
    return true;
}

void UI管理器::关闭面板() {
    if (!当前面板) return;
    当前面板->set_active(false);
    已打开面板 = false;
    当前面板 = nullptr;
}

提醒框逻辑* UI管理器::新提醒框(const std::string& message) {
    if (!消息层 || 消息框.empty()) {
        engine::log::warning("UI管理器没有消息框，提示未显示: " + message);
        return nullptr;
    }
    try {
        auto& 提示框 = engine::Layouts::instantiate_as<提醒框逻辑>(消息框, *消息层);
        提示框.Initialize(message);
        排开提醒框(提示框);
        return &提示框;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        engine::log::warning("提示未显示: " + message);
        return nullptr;
    }
}

// Toasts alive together stand in a column, the newest lowest, so that none hides another;
// a message already showing gives way to its fresh copy instead of piling up, and one pushed
// past the top of the screen (ten draws at once) goes, as nobody could read it.
void UI管理器::排开提醒框(提醒框逻辑& 新框) {
    const engine::Rect 屏幕 = 消息层->screen_rect();
    float 底 = 新框.anchored_position().y + 新框.size().y;
    for (std::size_t i = 消息层->child_count(); i-- > 0;) {
        auto* 框 = dynamic_cast<提醒框逻辑*>(&消息层->child(i));
        if (!框 || 框 == &新框 || 框->destroy_pending()) continue;
        if (框->消息() == 新框.消息()) {
            框->destroy();
            continue;
        }
        engine::Vec2 位置 = 框->anchored_position();
        if (位置.y < 底) {
            位置.y = 底;
            框->set_anchored_position(位置);
        }
        底 = 位置.y + 框->size().y;
        const engine::Rect 框位 = 框->screen_rect();
        if (框位.y + 框位.h > 屏幕.y + 屏幕.h) 框->destroy();
    }
}

void UI管理器::消息提示(const std::string& message) {
    新提醒框(message);
}

void UI管理器::物品提示(const std::string& message, engine::Color ys, const std::string& 物品名) {
    if (auto* 提示框 = 新提醒框(message)) 提示框->显示物品(message, ys, 物品名);
}
