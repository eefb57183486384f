/*
 * Draws the achievements held by 成就管理器 and passes claims back to it. 刷新 rebuilds the slots from
 * the manager's list in display order, and 初始化 turns one record into texts, a colour and a button
 * state. A click goes the other way: the slot asks the manager by id, redraws itself from the
 * updated record, and then the game is saved.
 */
#include "meta/achievement_panel.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "meta/achievement_tracker.h"
#include "player/save_system.h"
#include "shell/ui_manager.h"

namespace {

const char* const 格子布局 = "ui/meta/achievement_slot.json";

constexpr engine::Color 已完成颜色{1, 0.84f, 0, 0.7f};
constexpr engine::Color 可领取颜色{0.5f, 1, 0.5f, 0.7f};
constexpr engine::Color 未完成颜色{0.5f, 0.5f, 0.5f, 0.7f};

bool 可领取(const 成就& a) {
    return a.是否完成 && !a.是否已领取;
}

}  // namespace

成就格子脚本::成就格子脚本(std::string name) : Widget(std::move(name)) {}

void 成就格子脚本::awake() {
    绑定();
}

// A slot may be filled before it first shows (its awake runs only then), so it binds on
// whichever comes first.
void 成就格子脚本::绑定() {
    // The bound name doubles as the done flag, so a second call does not add a second click
    // listener, which would claim twice per click.
    if (成就名称) return;
    成就名称 = bind<engine::Text>("成就名称");
    成就内容 = bind<engine::Text>("成就内容");
    成就奖励 = bind<engine::Text>("成就奖励");
    奖励按钮文本 = bind<engine::Text>("奖励按钮文字");
    成就颜色 = bind<engine::Image>("成就颜色");
    奖励按钮 = bind<engine::Button>("奖励按钮");
    已达成图片 = bind<engine::Widget>("已达成图片");
    奖励按钮->on_click.add_listener([this] { 领取奖励(); });
}

void 成就格子脚本::初始化(const 成就& 数据) {
    绑定();
    成就ID = 数据.id;
    成就名称->set_text(数据.成就名称);
    成就内容->set_text(数据.描述 + engine::format("({0}/{1})", 数据.已完成, 数据.需要完成));
    成就奖励->set_text("天命点+" + std::to_string(数据.奖励));
    if (!数据.是否完成) {
        奖励按钮文本->set_text("不可领取");
        成就颜色->set_color(未完成颜色);
    } else if (数据.是否已领取) {
        成就颜色->set_color(已完成颜色);
        奖励按钮->set_active(false);
        成就奖励->set_text({});
        已达成图片->set_active(true);
    } else {
        奖励按钮文本->set_text("领取奖励");
        成就颜色->set_color(可领取颜色);
        奖励按钮->set_active(true);
    }
}

void 成就格子脚本::领取奖励() {
    auto* 管理器 = 成就管理器::instance();
    // A refused claim ends here, with nothing redrawn and nothing saved.
    if (!管理器 || !管理器->领取奖励(成就ID)) return;
    for (const 成就& a : 管理器->所有成就)
        if (a.id == 成就ID) 初始化(a);
    存档系统::保存游戏();
}

成就面板逻辑::成就面板逻辑(std::string name) : Widget(std::move(name)) {}

void 成就面板逻辑::awake() {
    fwt = bind<engine::Widget>("成就格子组");
    已完成文本 = bind<engine::Text>("已完成文本");
}

void 成就面板逻辑::on_enable() {
    if (auto* 管理器 = 成就管理器::instance()) 管理器->处理属性变化();
    刷新();
}

void 成就面板逻辑::刷新() {
    // The old slots go first, otherwise each opening would add another full set under the same
    // parent.
    for (auto* 格子 : 格子组)
        格子->detach();
    格子组.clear();
    auto* 管理器 = 成就管理器::instance();
    if (!管理器 || !fwt) return;
    std::vector<const 成就*> 顺序;
    for (const 成就& a : 管理器->所有成就)
        顺序.push_back(&a);
    // Claimable entries come first, then claimed ones, then unfinished ones, each group by id:
    // with 1 unfinished, 2 claimed and 3 claimable the order is 3, 2, 1. Sorting pointers leaves
    // the manager's own list in its order.
    std::stable_sort(顺序.begin(), 顺序.end(), [](const 成就* x, const 成就* y) {
        if (可领取(*x) != 可领取(*y)) return 可领取(*x);
        if (x->是否完成 != y->是否完成) return x->是否完成;
        return x->id < y->id;
    });
    try {
        for (const 成就* a : 顺序) {
            auto& 格子 = engine::Layouts::instantiate_as<成就格子脚本>(格子布局, *fwt);
            格子.初始化(*a);
            格子组.push_back(&格子);
        }
    } catch (const std::exception& e) {
        // A failing layout stops the building, but the slots made so far stay and the count below
        // is still written.
        engine::log::error(e.what());
    }
    已完成文本->set_text(engine::format("当前成就:{0}/{1}", 管理器->已完成数量(),
                                        static_cast<int>(管理器->所有成就.size())));
}

void 成就面板逻辑::关闭面板() {
    if (auto* 管理器 = UI管理器::_instance()) 管理器->关闭面板();
}
