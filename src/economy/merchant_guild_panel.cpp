/*
 * Shows the guild's stock by category and passes taps on to the rules in 商会, which change the
 * player. awake reads the tables and binds the tab and lottery buttons to their values; on_enable
 * makes sure there is a stock and shows the first tab. From then on 显示商品 is the single place where
 * goods cells are rebuilt, from the player's stock and 当前类型. A cell buys for itself and reports
 * back through 已售出, which either lowers its count or rebuilds the tab. The stone total is polled
 * in update.
 */
#include "economy/merchant_guild_panel.h"

#include "data/content_table.h"
#include "data/item_definition.h"
#include "data/static_tools.h"
#include "economy/merchant_guild.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/text.h"
#include "inventory/grid_container.h"
#include "inventory/item_description_box.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "shell/choice_tint.h"
#include "shell/ui_manager.h"

namespace {

// Goods cells: the picture's box, and how far beside the cell its description box opens.
constexpr float 图标宽 = 240, 图标高 = 160;
constexpr float 描述框偏移 = 330;

玩家数据* 玩家() {
    return 玩家数据::Instance();
}

}  // namespace

// ---- one goods cell ----

商品格子逻辑::商品格子逻辑(std::string name) : Widget(std::move(name)) {}

void 商品格子逻辑::awake() {
    绑定元素();
}

// Bound on first use: a cell filled while its panel is still being shown has not woken yet.
void 商品格子逻辑::绑定元素() {
    // 名称 doubles as the "already bound" mark, which also keeps the buy and picture listeners from
    // being added twice.
    if (名称) return;
    名称 = bind<engine::Text>("名称");
    价格 = bind<engine::Text>("价格");
    库存 = bind<engine::Text>("库存");
    图标 = bind<engine::Image>("图标");
    背景 = bind<engine::Image>("背景");
    bind<engine::Button>("购买按钮")->on_click.add_listener([this] { 购买(); });
    图标->listen(engine::PointerKind::click, [this](engine::PointerEvent&) { 显示描述框(); });
}

void 商品格子逻辑::初始化(const 物品数据& 定义, 商会面板逻辑& 面板) {
    绑定元素();
    物品 = &定义;
    物品价格 = 商会::商品价格(定义);
    名称->set_text(静态工具::品阶颜色的物品名称(定义.品阶, 定义.物品名));
    价格->set_text(std::to_string(物品价格));
    背景->set_color(静态工具::获取品阶颜色(定义.品阶));
    图标->set_sprite(容器类::加载图片(定义.物品图标));
    图标->set_preserve_aspect(true);
    图标->set_size(静态工具::设置图标大小(定义, 图标宽, 图标高));
    mb = &面板;
    // Writes the stock line from the counts already in the cell, so the panel sets 库存数量 and 库存上限
    // before calling 初始化.
    设置库存(库存数量, 库存上限);
}

void 商品格子逻辑::设置库存(int 数量, int 上限) {
    库存数量 = 数量;
    库存上限 = 上限;
    库存->set_text(商会::库存文本(库存数量, 库存上限));
}

void 商品格子逻辑::购买() {
    玩家数据* 买家 = 玩家();
    if (!买家 || !物品) return;
    if (库存数量 <= 0) {
        提示::显示("该物品已售罄");
        return;
    }
    // Reporting the sale comes last: when the final piece goes, 已售出 rebuilds the tab and marks
    // this very cell for destruction.
    if (商会::购买(*买家, *物品) && mb) mb->已售出(*this);
}

void 商品格子逻辑::显示描述框() {
    UI管理器* 管理器 = UI管理器::_instance();
    if (!物品 || !管理器 || !管理器->面板层) return;
    auto* 框 = 物品描述框::创建(描述框, *管理器->面板层, *物品);
    if (!框) return;
    const engine::Vec2 中心 = screen_rect().center();
    // Opens the box toward the middle of the screen: a cell in the left half uses +330, one in the
    // right half or exactly at the centre uses -330.
    const float 方向 = 中心.x < engine::Screen::width() * 0.5f ? 1.0f : -1.0f;
    框->放在(中心, {方向 * 描述框偏移, 0});
}

// ---- the panel ----

商会面板逻辑::商会面板逻辑(std::string name) : Widget(std::move(name)) {}

void 商会面板逻辑::awake() {
    fwt = bind<engine::Widget>("商品列表");
    灵石 = bind<engine::Text>("灵石");
    抽奖概率 = bind<engine::Text>("抽奖概率");
    刷新次数 = bind<engine::Text>("刷新次数");
    空类提示 = bind<engine::Widget>("空类提示");
    bind<engine::Button>("刷新按钮")->on_click.add_listener([this] { 刷新按钮(); });
    // The tables have to be read before the groups are bound, because the buttons take their
    // values from 货单. Only the tab buttons are kept, as they are tinted later; the lottery buttons
    // just need their listeners.
    读取表格();
    分类按钮组_ = 绑定按钮组("分类按钮组", 货单.分类, &商会面板逻辑::显示商品);
    绑定按钮组("抽奖按钮组", 货单.抽奖次数, &商会面板逻辑::抽奖);
}

void 商会面板逻辑::读取表格() {
    货单 = 依定义内容表<商会货单>::实例();
    抽奖概率数组 = 内容表<概率表>::实例().抽奖概率数组;
}

std::vector<商会面板逻辑::分类按钮> 商会面板逻辑::绑定按钮组(const std::string& 组名,
                                                             const std::vector<int>& 值,
                                                             void (商会面板逻辑::*动作)(int)) {
    std::vector<分类按钮> 结果;
    engine::Widget& 组 = *bind<engine::Widget>(组名);
    std::size_t k = 0;
    for (std::size_t i = 0; i < 组.child_count(); ++i) {
        auto* 按钮 = dynamic_cast<engine::Button*>(&组.child(i));
        // Children that are not buttons use up no value, hence the separate counter k. With 4
        // buttons and 3 values the fourth button is hidden; surplus values get no button.
        if (!按钮) continue;
        if (k >= 值.size()) {
            按钮->set_active(false);
            continue;
        }
        const int v = 值[k++];
        // v is captured by value, so each button keeps its own number after the loop has moved on.
        按钮->on_click.add_listener([this, 动作, v] { (this->*动作)(v); });
        结果.push_back({按钮, v});
    }
    return 结果;
}

void 商会面板逻辑::on_enable() {
    玩家数据* 买家 = 玩家();
    if (!买家) return;
    // The first opening of a life's stock rolls one without spending a refresh.
    if (买家->随机商品.empty()) 刷新商品();
    更新UI显示();
    // Falls back to type 1 when the catalogue defines no tabs.
    显示商品(货单.分类.empty() ? 1 : 货单.分类.front());
}

void 商会面板逻辑::update(float) {
    if (const 玩家数据* 买家 = 玩家()) 灵石->set_text("灵石:" + std::to_string(买家->灵石));
}

void 商会面板逻辑::刷新按钮() {
    玩家数据* 买家 = 玩家();
    if (!买家) return;
    if (买家->刷新次数 <= 0) {
        提示::显示("刷新次数不足");
        return;
    }
    // The refresh is spent before 刷新商品 saves the game, so the save holds the lowered count
    // together with the new stock.
    买家->刷新次数 -= 1;
    刷新商品();
    更新UI显示();
    显示商品(当前类型);
}

void 商会面板逻辑::刷新商品() {
    玩家数据* 买家 = 玩家();
    if (!买家) return;
    // Restocking comes before 自动购买, which buys out of the stock just rolled.
    商会::进货(*买家, 货单);
    存档系统::保存游戏();
    商会::自动购买(*买家);
}

void 商会面板逻辑::更新UI显示() {
    抽奖概率->set_text(商会::抽奖概率行(抽奖概率数组));
    if (const 玩家数据* 买家 = 玩家()) 刷新次数->set_text(商会::刷新次数行(*买家));
}

void 商会面板逻辑::显示商品(int 类型) {
    当前类型 = 类型;
    // Out of the layout at once; the destruction itself waits for the frame's end.
    for (商品格子逻辑* 格子 : 格子组) {
        格子->set_active(false);
        格子->destroy();
    }
    // Emptied before the player check and the refill, so 格子组 lists only cells of the tab being
    // shown.
    格子组.clear();
    // The tab shown in full colour, the others dimmed.
    for (const 分类按钮& 分类 : 分类按钮组_)
        分类.按钮->set_color(选择颜色(分类.类型 == 类型));
    const 玩家数据* 买家 = 玩家();
    if (!买家) return;
    const auto 货物 = 商会::分类商品(*买家, 类型);
    空类提示->set_active(货物.empty());
    for (const 商会::商品堆& 堆 : 货物) {
        try {
            auto& 格子 = engine::Layouts::instantiate_as<商品格子逻辑>(商品格子预制体, *fwt);
            // A stack starts full, for example 3/3, and a sale makes it 2/3. The limit is not
            // stored with the player: showing the tab again counts the remaining pieces and gives
            // 2/2.
            格子.库存数量 = 格子.库存上限 = 堆.数量;
            格子.初始化(*堆.物品, *this);
            格子组.push_back(&格子);
        } catch (const engine::LayoutError& e) {
            engine::log::error(e.what());
            return;
        }
    }
}

void 商会面板逻辑::已售出(商品格子逻辑& 格子) {
    格子.设置库存(格子.库存数量 - 1, 格子.库存上限);
    if (格子.库存数量 > 0) return;
    显示商品(当前类型);
}

void 商会面板逻辑::抽奖(int 次数) {
    玩家数据* 买家 = 玩家();
    if (!买家) return;
    const int 之前 = 买家->灵石;
    商会::抽奖(*买家, 货单.抽奖物品, 抽奖概率数组, 次数);
    // A refused series, or one in which every draw was refunded, leaves the stones as they were
    // and needs no save; each item won costs 100, so a win always shows in this comparison.
    if (买家->灵石 != 之前) 存档系统::保存游戏();
}

void 商会面板逻辑::关闭() {
    if (UI管理器* 管理器 = UI管理器::_instance()) 管理器->关闭面板();
}
