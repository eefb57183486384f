#include "economy/crafting_panel.h"

#include "data/item_definition.h"
#include "data/recipe_definition.h"
#include "data/static_tools.h"
#include "economy/crafting.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "inventory/grid_container.h"
#include "inventory/item_description_box.h"
#include "player/player_state.h"
#include "player/progression.h"
#include "shell/ui_manager.h"

namespace {

constexpr engine::Color 可制作色{0, 1, 0, 0.4f};
constexpr engine::Color 不可制作色{0.49f, 0.49f, 0.49f, 0.28f};
constexpr engine::Color 缺料色{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color 白色{1, 1, 1, 1};
const engine::Color 按钮字色 = engine::Color::hex(0xEDE4D3);
const engine::Color 墨色 = engine::Color::hex(0x2B2B2B);
const engine::Color 不足颜色 = engine::Color::hex(0xB62F2F);  // cinnabar
// The material cell's description box opens this far above the cell.
constexpr float 简介框偏移 = 260;

玩家数据* 玩家() {
    return 玩家数据::Instance();
}

// A layout that fails to load is logged and comes back as null instead of throwing into the panel,
// so callers test the result and stop filling their list.
template <class T>
T* 创建(const std::string& 布局, engine::Widget& 父) {
    try {
        return &engine::Layouts::instantiate_as<T>(布局, 父);
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return nullptr;
    }
}

// Takes widgets out of their layout at once (the destruction itself waits for the frame's end).
template <class T>
void 清空(std::vector<T*>& 组) {
    for (T* 部件 : 组) {
        部件->set_active(false);
        部件->destroy();
    }
    // The pointers are dropped in the same call that destroys the widgets, so the group never
    // holds one past the end of the frame.
    组.clear();
}

void 放图(engine::Image& 图, const 物品数据& 定义, float 宽, float 高) {
    图.set_sprite(容器类::加载图片(定义.物品图标));
    图.set_preserve_aspect(true);
    图.set_size(静态工具::设置图标大小(定义, 宽, 高));
}

}  // namespace

// ---- recipe button ----

配方按钮::配方按钮(std::string name) : Image(std::move(name)) {
    receive({engine::PointerKind::click});
}

// Keeps addresses, not copies: the recipe and the panel must outlive the button. The children are
// bound on the first call only, and a recipe without a product leaves the picture and name as the
// layout has them.
void 配方按钮::初始化(const 配方数据& 一个配方, 制造面板逻辑& 所在面板) {
    配方 = &一个配方;
    面板 = &所在面板;
    if (!图标) {
        图标 = bind<engine::Image>("图标");
        物品名称 = bind<engine::Text>("物品名称");
    }
    if (!一个配方.成品) return;
    放图(*图标, *一个配方.成品, 200, 150);
    物品名称->set_text(一个配方.成品->物品名);
}

void 配方按钮::点击() {
    if (!面板 || !配方) return;
    // The selection is stored first because 简介显示 takes no argument and reads 当前配方.
    面板->当前配方 = 配方;
    面板->简介显示();
}

// Asked again on every update, since crafting or buying elsewhere can change the answer while the
// button stays on screen. A missing player or recipe counts as not makeable.
void 配方按钮::update(float) {
    const 玩家数据* 制作者 = 玩家();
    const bool 可制作 = 制作者 && 配方 && 能否制作配方(*制作者, *配方);
    背景->set_color(可制作 ? 可制作色 : 不可制作色);
}

// ---- material cell ----

材料格子逻辑::材料格子逻辑(std::string name) : Widget(std::move(name)) {}

void 材料格子逻辑::awake() {
    绑定元素();
}

// Bound on first use: a cell filled while its panel is still being shown has not woken yet.
void 材料格子逻辑::绑定元素() {
    if (背景色图) return;
    背景色图 = bind<engine::Image>("背景色图");
    物品图标 = bind<engine::Image>("物品图标");
    材料数量 = bind<engine::Text>("材料数量");
    // The early return above also keeps this listener single; binding twice would open two
    // description boxes for one tap.
    背景色图->listen(engine::PointerKind::click,
                     [this](engine::PointerEvent&) { 点击显示简介框(); });
}

void 材料格子逻辑::初始化(const ::物品数据& 定义, int 数量) {
    绑定元素();
    物品数据 = &定义;
    需要材料数 = 数量;
    背景色图->set_color(静态工具::获取品阶颜色(定义.品阶));
    放图(*物品图标, 定义, 140, 140);
}

void 材料格子逻辑::update(float) {
    const 玩家数据* 制作者 = 玩家();
    if (!制作者 || !物品数据) return;
    const int 已有 = 制作者->计算材料总数(物品数据);
    材料数量->set_text(std::to_string(已有) + "/" + std::to_string(需要材料数));
    材料数量->set_color(已有 < 需要材料数 ? 缺料色 : 白色);
}

void 材料格子逻辑::点击显示简介框() {
    UI管理器* 管理器 = UI管理器::_instance();
    if (!物品数据 || !管理器 || !管理器->面板层) return;
    // The box is created in the manager's panel layer, not inside the cell, so rebuilding the
    // cells does not take it away as a child.
    if (auto* 框 = 物品描述框::创建(简介框, *管理器->面板层, *物品数据))
        框->放在(screen_rect().center(), {0, 简介框偏移});
}

// ---- the panel ----

制造面板逻辑::制造面板逻辑(std::string name) : Widget(std::move(name)) {}

void 制造面板逻辑::awake() {
    父物体 = bind<engine::Widget>("配方列表");
    配方滚动 = bind<engine::ScrollView>("配方滚动");
    无配方提示 = bind<engine::Widget>("无配方提示");
    材料父物体 = bind<engine::Widget>("材料列表");
    制造按钮 = bind<engine::Button>("制造按钮");
    自动购买按钮 = bind<engine::Toggle>("自动购买按钮");
    境界Dropdown = bind<engine::Dropdown>("技艺选择");
    升级所需 = bind<engine::Text>("升级所需");
    技艺等级 = bind<engine::Text>("技艺等级");
    经验条填充 = bind<engine::Image>("经验条填充");
    物品描述 = bind<engine::Text>("物品描述");
    配方描述 = bind<engine::Text>("配方描述");
    物品名 = bind<engine::Text>("物品名");
    所需等级 = bind<engine::Text>("所需等级");
    物品图标 = bind<engine::Image>("物品图标");
    境界Dropdown->caption().set_color(按钮字色);
    境界Dropdown->on_value_changed.add_listener([this](int 序号) { On境界选择变化(序号); });
    自动购买按钮->on_value_changed.add_listener([this](bool 开) { 点击自动购买(开); });
    制造按钮->on_click.add_listener([this] { 炼制按钮点击(); });
    补齐按钮 = bind<engine::Button>("补齐按钮");
    补齐按钮->on_click.add_listener([this] { 一键补齐(); });
}

void 制造面板逻辑::on_enable() {
    // Each showing starts without a selection, so 简介显示 below takes its empty branch and disables
    // both action buttons.
    当前配方 = nullptr;
    刷新配方();
    简介显示();
    UI文本刷新();
    // The next rebuild lists the recipes by product realm and quality.
    if (玩家数据* 制作者 = 玩家()) 制造::整理已解锁配方(*制作者);
}

// A recipe of the craft left behind stays neither selected nor craftable under the new one.
void 制造面板逻辑::On境界选择变化(int 序号) {
    // Must be set before the calls below: both the level text and the recipe list are looked up by
    // 制造类型.
    制造类型 = 序号;
    当前配方 = nullptr;
    UI文本刷新();
    刷新配方();
    简介显示();
}

void 制造面板逻辑::刷新配方() {
    // The old buttons go before the player check, so without a player the list ends up empty
    // rather than stale.
    清空(格子组);
    const 玩家数据* 制作者 = 玩家();
    if (!制作者) return;
    const auto 配方们 = 制造::本类配方(*制作者, 制造类型);
    无配方提示->set_active(配方们.empty());
    for (const 配方数据* 配方 : 配方们) {
        auto* 按钮 = 创建<配方按钮>(配方格子预制体, *父物体);
        if (!按钮) return;
        按钮->初始化(*配方, *this);
        格子组.push_back(按钮);
    }
    配方滚动->set_vertical_normalized_position(1);
}

void 制造面板逻辑::简介显示() {
    自动购买按钮->set_active(当前配方 != nullptr);
    const 玩家数据* 制作者 = 玩家();
    if (当前配方 && 制作者) {
        是否正在切换配方 = true;
        const auto& 标记 = 制作者->自动购买配方;
        自动购买按钮->set_is_on(std::find(标记.begin(), 标记.end(), 当前配方) != 标记.end());
        是否正在切换配方 = false;
    }
    清空(材料格子组);
    if (!当前配方 || !当前配方->成品) {
        物品图标->set_sprite(nullptr);
        物品图标->set_color({1, 1, 1, 0});
        物品描述->set_text({});
        配方描述->set_text({});
        物品名->set_text({});
        所需等级->set_text({});
        制造按钮->set_interactable(false);
        补齐按钮->set_interactable(false);  // nothing to buy for until a recipe is chosen
        return;
    }
    const 物品数据& 成品 = *当前配方->成品;
    放图(*物品图标, 成品, 240, 240);
    物品图标->set_color({1, 1, 1, 1});
    配方描述->set_text(制造::配方公式(*当前配方));
    // The level the recipe asks, in cinnabar while the player's is short of it.
    const auto 状态 = 制造::技艺(*玩家(), 当前配方->配方类型);
    所需等级->set_text(制造::所需等级文本(*当前配方));
    所需等级->set_color(状态 && 状态->等级 < 成品.境界 ? 不足颜色 : 墨色);
    物品描述->set_text(成品.描述);
    物品名->set_text(成品.物品名);
    制造按钮->set_interactable(true);
    补齐按钮->set_interactable(true);
    const std::size_t n = std::min(当前配方->所需材料.size(), 当前配方->配方所需物品数量.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!当前配方->所需材料[i]) continue;
        auto* 格子 = 创建<材料格子逻辑>(材料格子预制体, *材料父物体);
        if (!格子) return;
        格子->初始化(*当前配方->所需材料[i], 当前配方->配方所需物品数量[i]);
        材料格子组.push_back(格子);
    }
}

void 制造面板逻辑::UI文本刷新() {
    玩家数据* 制作者 = 玩家();
    // Without a player, or without a row for this discipline, the texts and the bar keep what they
    // last showed.
    if (!制作者) return;
    const auto 行 = 制造::技艺行(*制作者, 制造类型);
    if (!行) return;
    技艺等级->set_text(行->等级);
    升级所需->set_text(行->升级所需);
    经验条填充->set_fill_amount(行->进度);
}

void 制造面板逻辑::点击自动购买(bool 开) {
    玩家数据* 制作者 = 玩家();
    if (是否正在切换配方 || !当前配方 || !制作者) return;
    制造::设置自动购买(*制作者, *当前配方, 开);
}

void 制造面板逻辑::炼制按钮点击() {
    玩家数据* 制作者 = 玩家();
    if (!当前配方 || !制作者) return;
    // Level and experience are reread only when 炼制 reports true. Recipe colours and material
    // counts need no call here, as they refresh themselves in update.
    if (制造::炼制(*制作者, 制造类型, *当前配方)) UI文本刷新();
}

void 制造面板逻辑::一键补齐() {
    玩家数据* 制作者 = 玩家();
    if (当前配方 && 制作者) 制造::补齐材料(*制作者, *当前配方);
}

void 制造面板逻辑::关闭() {
    if (UI管理器* 管理器 = UI管理器::_instance()) 管理器->关闭面板();
}
