#include "inventory/storage_panel.h"

#include <algorithm>

#include "data/item_definition.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/confirm_dialog.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "inventory/backpack_side.h"
#include "inventory/drop_rules.h"
#include "inventory/grid_container.h"
#include "inventory/hover_zones.h"
#include "inventory/interaction_controller.h"
#include "inventory/item_use.h"
#include "inventory/status_bar.h"
#include "inventory/treasure_view.h"
#include "inventory/warehouse_page_button.h"
#include "player/player_state.h"
#include "player/warehouse_storage.h"
#include "shell/audio_manager.h"
#include "shell/choice_tint.h"
#include "shell/scene_ids.h"
#include "shell/ui_manager.h"

namespace {

// The scene's values: the main grid's cell, the largest cell of a carried grid, and how
// fast the list scrolls while an item hovers a scroll zone (normalised position per second).
constexpr int 主网格单格 = 140;
constexpr int 主网格列表宽 = 840;
constexpr int 携带网格最大单格 = 140;
constexpr float 滚动区速度 = 0.6f;

const char* const 临时仓库标题 = "临时仓库不会保存 请及时取出物品";
// How far a long title may shrink below the layout's size.
constexpr float 最小标题比例 = 0.6f;

// The size for a level from a table, the last entry past its end.
std::vector<engine::Widget*> 子部件(engine::Widget& 组) {
    std::vector<engine::Widget*> 结果;
    // Child order is kept, because awake numbers the warehouse pages by it.
    for (std::size_t i = 0; i < 组.child_count(); ++i)
        if (auto* 部件 = dynamic_cast<engine::Widget*>(&组.child(i))) 结果.push_back(部件);
    return 结果;
}

}  // namespace

容器面板逻辑::容器面板逻辑(std::string name) : Widget(std::move(name)) {}

void 容器面板逻辑::awake() {
    当前容器 = bind<容器类>("仓库网格");
    玩家背包 = bind<容器类>("背包网格");
    玩家命匣 = bind<容器类>("命匣网格");
    玩家法宝袋 = bind<容器类>("法宝袋网格");
    滚动视图 = bind<engine::ScrollView>("滚动视图");
    当前容器名称 = bind<engine::Text>("当前容器名称");
    标题字号_ = 当前容器名称->font_size();
    当前收获 = bind<engine::Text>("当前收获");
    剩余时间 = bind<engine::Text>("剩余时间");
    背包面板 = bind<背包面板逻辑>("背包面板");
    当前容器->单格大小 = 主网格单格;
    状态面板 = bind<容器状态面板>("状态面板");
    // The treasure bag holds the treasures carried into battle, nothing else.
    玩家法宝袋->容器类型 = 物品类别::法宝;

    上滚按钮 = bind<滚动触发区域逻辑>("上滚按钮");
    下滚按钮 = bind<滚动触发区域逻辑>("下滚按钮");
    for (auto [区, 方向] : {std::pair{上滚按钮, 1}, {下滚按钮, -1}}) {
        区->滚动视图 = 滚动视图;
        区->方向 = 方向;
        区->滚动速度 = 滚动区速度;
    }

    整理按钮 = bind<engine::Button>("整理按钮");
    整理按钮->on_click.add_listener([this] { 当前容器->整理容器(); });
    bind<engine::Button>("背包整理按钮")->on_click.add_listener([this] { 玩家背包->整理容器(); });
    bind<engine::Button>("临时仓库按钮")->on_click.add_listener([this] { 打开临时仓库(); });
    批量按钮 = bind<engine::Button>("批量按钮");
    取消批量按钮 = bind<engine::Button>("取消批量按钮");
    出售按钮 = bind<engine::Button>("出售按钮");
    批量栏 = bind<engine::Widget>("批量栏");
    已选价值 = bind<engine::Text>("已选价值");
    批量按钮->on_click.add_listener([this] { 批量出售(); });
    取消批量按钮->on_click.add_listener([this] { 取消批量(); });
    出售按钮->on_click.add_listener([this] { 请求售出(); });
    出售确认 = bind<engine::ConfirmDialog>("出售确认");

    场景隐藏按钮组 = 子部件(*bind<engine::Widget>("场景隐藏按钮组"));
    拾取按钮组 = bind<engine::Widget>("拾取按钮组");
    bind<engine::Button>("全部拾取按钮")->on_click.add_listener([this] { 全部拾取(); });
    先入命匣按钮 = bind<engine::Button>("先入命匣按钮");
    先入命匣按钮->on_click.add_listener([this] { 切换先入命匣(); });
    int 页 = 0;
    for (engine::Widget* 部件 : 子部件(*bind<engine::Widget>("仓库按钮组"))) {
        auto* 按钮 = dynamic_cast<仓库按钮逻辑*>(部件);
        if (!按钮) continue;
        按钮->mb = this;
        按钮->x = 页++;
        仓库按钮组.push_back(按钮);
    }

    控制器 = 交互控制管理器::Instance();
    if (!控制器) 控制器 = &add_child<交互控制管理器>();
    控制器->使用网格(当前容器, 玩家背包, 玩家命匣);
    绑定玩家列表();
    切换场景();
}

void 容器面板逻辑::on_enable() {
    绑定玩家列表();
    切换场景();
    滚到顶部();
    设置携带网格大小();
}

void 容器面板逻辑::on_disable() {
    // A drag cut short by closing the panel leaves the item where it was.
    if (控制器) 控制器->结束交互();
    取消批量();
    if (法宝面板) 法宝面板->set_active(false);
    if (状态面板) 状态面板->set_active(false);
    if (当前容器名称) 当前容器名称->set_text({});
    if (当前容器) {
        // The main grid lets go of its list here, so the panel does not reopen on the last page or
        // loot grid; 显示 or a similar call has to fill it again.
        当前容器->设置容器内物品(nullptr);
        当前容器->容器格子宽 = 当前容器->容器格子高 = 0;
    }
}

void 容器面板逻辑::update(float) {
    const bool 拖拽中 = 控制器 && 控制器->拖拽中();
    if (在洞府()) 标出当前页();
    滚动视图->set_vertical(!拖拽中);
    上滚按钮->set_active(在洞府() && 拖拽中);
    下滚按钮->set_active(在洞府() && 拖拽中);
    if (!在洞府()) 刷新收获();
    剩余时间->set_text(幻境剩余时间文本(玩家_));
    if (拾取按钮组->active_self() != 有战利品()) 拾取按钮组->set_active(有战利品());
    if (有战利品()) {
        先入命匣按钮->set_color(选择颜色(玩家_ && 玩家_->命匣优先拾取));
        const UI管理器* 界面 = UI管理器::_instance();
        if ((!界面 || 界面->当前面板 == this) && engine::Input::current().key_pressed("f"))
            全部拾取();
    }
    if (批量栏->active_self()) {
        // Summed over the grids, so an item that left them is neither counted nor read.
        int 件数 = 0, 总价 = 0;
        const 玩家数据* 玩家 = 玩家_;
        for (const 容器类* 网格 : {当前容器, 玩家背包, 玩家命匣, 玩家法宝袋})
            for (const auto& 物品 : 网格->容器内物品())
                if (玩家 &&
                    std::ranges::find(玩家->待售出物品, 物品.get()) != 玩家->待售出物品.end()) {
                    ++件数;
                    总价 = 饱和相加(总价, 物品->物品价值);  // as the sale adds it
                }
        已选价值->set_text(engine::format("已选{0}件 共{1}灵石", 件数, 总价));
    }
}

void 容器面板逻辑::刷新收获() {
    const 玩家数据* 玩家 = 玩家_;
    if (!玩家 || !玩家->当前副本) return;
    当前收获->set_text("当前收获价值:" + std::to_string(玩家->本轮收获()) + "灵石");
}

bool 容器面板逻辑::在洞府() const {
    const UI管理器* 管理器 = UI管理器::_instance();
    // Without a UI manager the panel behaves as it does at home.
    return !管理器 || 管理器->当前场景ID == 场景编号::洞府;
}

void 容器面板逻辑::绑定玩家列表() {
    玩家_ = 玩家数据::Instance();
    玩家数据* 玩家 = 玩家_;
    if (!玩家) return;
    玩家背包->设置容器内物品(&玩家->玩家背包);
    玩家命匣->设置容器内物品(&玩家->玩家命匣);
    玩家法宝袋->设置容器内物品(&玩家->玩家法宝袋);
}

void 容器面板逻辑::设置携带网格大小() {
    const 玩家数据* 玩家 = 玩家_;
    if (!玩家) return;
    const std::pair<容器类*, 网格宽高> 网格组[] = {
        {玩家背包, 按等级取网格(玩家->背包宽高, 玩家->背包等级)},
        {玩家命匣, 按等级取网格(玩家->命匣宽高, 玩家->命匣等级)},
        {玩家法宝袋, 按等级取网格(玩家->法宝栏宽高, 玩家->法宝袋等级)},
    };
    for (const auto& [网格, 大小] : 网格组) {
        网格->容器格子宽 = 大小.宽;
        网格->容器格子高 = 大小.高;
        // The cells shrink to keep a large grid inside its frame.
        int 单格 = 携带网格最大单格;
        if (auto* 框 = dynamic_cast<engine::Widget*>(网格->parent());
            框 && 大小.宽 > 0 && 大小.高 > 0) {
            const engine::Vec2 框大小 = 框->size();
            // Integer division rounds the cell down so that the whole grid fits: 8 by 5 cells in a
            // frame of 800 by 600 give min(140, 100, 120) = 100.
            单格 = std::min(
                {单格, static_cast<int>(框大小.x) / 大小.宽, static_cast<int>(框大小.y) / 大小.高});
        }
        // A frame smaller than its grid, or one of size 0, would round down to a cell of 0, so 1
        // is the floor.
        网格->单格大小 = std::max(单格, 1);
        网格->打开容器();
    }
}

void 容器面板逻辑::滚到顶部() {
    滚动视图->set_vertical_normalized_position(1);
}

void 容器面板逻辑::设置主网格单格(int 宽) {
    // Up to 6 columns keep the full cell, as 840 / 6 = 140; 7 columns give 120 and 12 give 70. A
    // width of 0 or less also keeps the full size, which avoids dividing by zero.
    当前容器->单格大小 = 宽 > 0 ? std::min(主网格单格, 主网格列表宽 / 宽) : 主网格单格;
}

void 容器面板逻辑::显示(物品列表* 列表, int 宽, int 高, const std::string& 标题) {
    设置主网格单格(宽);
    当前容器->设置容器内物品(列表);
    当前容器->容器格子宽 = 宽;
    当前容器->容器格子高 = 高;
    当前容器->图鉴来处 = 标题;
    设置标题(标题);
    当前容器->打开容器();
    滚到顶部();
}

void 容器面板逻辑::标出当前页() {
    // -1 matches no button, so without a controller none is marked.
    const int 当前 = 控制器 ? 控制器->当前仓库页() : -1;
    for (std::size_t i = 0; i < 仓库按钮组.size(); ++i)
        仓库按钮组[i]->set_color(选择颜色(static_cast<int>(i) == 当前));
}

void 容器面板逻辑::设置标题(std::string 标题) {
    当前容器名称->set_text(std::move(标题));
    // Fitting starts from the saved size and not the current one, so a short title after a long
    // one returns to full size. With a layout size of 40 the lower bound is 24.
    engine::fit_font_size(*当前容器名称, 标题字号_, 标题字号_ * 最小标题比例);
}

void 容器面板逻辑::切换场景() {
    const bool 洞府 = 在洞府();
    for (engine::Widget* 部件 : 场景隐藏按钮组)
        部件->set_active(洞府);
    当前收获->set_active(!洞府);
    const 玩家数据* 玩家 = 玩家_;
    // Without a player one page counts as in use.
    const std::size_t 在用 = 玩家 ? 静态工具::在用仓库数(*玩家) : 1;
    for (std::size_t i = 0; i < 仓库按钮组.size(); ++i) {
        if (!洞府)
            仓库按钮组[i]->set_active(false);
        else if (i < 在用)
            仓库按钮组[i]->set_active(true);
    }
}

void 容器面板逻辑::切换仓库(int x) {
    玩家数据* 玩家 = 玩家_;
    // Asking for the page already shown ends here, so a repeated click or hover keeps the batch
    // selection and the scroll position.
    if (!控制器 || !玩家 || x == 控制器->当前仓库页()) return;
    if (x < 0 || x >= static_cast<int>(玩家->所有仓库.size())) return;
    控制器->仓库页已切换(x);
    物品列表& 页 = *玩家->所有仓库[static_cast<std::size_t>(x)];
    当前容器->设置容器内物品(&页);
    设置标题(静态工具::获取仓库字段名(*玩家, 页));
    当前容器->打开容器();
    // The selection is dropped with the old page, since 售出 searches just the lists now in the
    // panel's grids and would not find the items left behind.
    取消批量();
    滚到顶部();
}

void 容器面板逻辑::打开临时仓库() {
    玩家数据* 玩家 = 玩家_;
    if (!玩家) return;
    显示(&玩家->临时仓库, 静态工具::仓库宽, 静态工具::仓库高, 临时仓库标题);
    // The temporary store is not one of the numbered pages, so their buttons are hidden; 切换场景
    // shows those in use again when the panel next opens at home.
    for (仓库按钮逻辑* 按钮 : 仓库按钮组)
        按钮->set_active(false);
}

void 容器面板逻辑::打开背包() {
    当前容器->设置容器内物品(nullptr);
    当前容器->容器格子宽 = 当前容器->容器格子高 = 0;
    当前容器->初始化();
    当前容器->清除所有();
    状态面板->set_active(true);
}

void 容器面板逻辑::批量出售() {
    if (控制器) 控制器->设置批量模式(true);
    批量栏->set_active(true);
}

void 容器面板逻辑::取消批量() {
    // on_disable calls this too, and these members are null until awake has bound them, hence the
    // tests.
    if (批量栏) 批量栏->set_active(false);
    if (控制器) 控制器->设置批量模式(false);
    if (玩家_) 玩家_->待售出物品.clear();
}

void 容器面板逻辑::确认出售(const std::string& 问题, std::function<void()> 确定后) {
    中断拖拽();
    出售确认->ask(问题, std::move(确定后));
}

void 容器面板逻辑::请求售出() {
    int 件数 = 0, 总价 = 0, 最高品阶 = -1;
    if (玩家_)
        for (const 容器类* 网格 : {当前容器, 玩家背包, 玩家命匣, 玩家法宝袋})
            for (const auto& 物品 : 网格->容器内物品())
                if (!物品->已锁定 &&
                    std::ranges::find(玩家_->待售出物品, 物品.get()) != 玩家_->待售出物品.end()) {
                    ++件数;
                    总价 = 饱和相加(总价, 物品->物品价值);
                    最高品阶 = std::max(最高品阶, 物品->品阶);
                }
    if (件数 == 0 || !物品使用::出售需确认(最高品阶, 总价)) {
        售出();
        return;
    }
    确认出售(
        engine::format("所选{0}件物品中有贵重之物，共可换得{1}灵石，确定一并出售吗？", 件数, 总价),
        [this] { 售出(); });
}

int 容器面板逻辑::售出() {
    玩家数据* 玩家 = 玩家_;
    if (控制器) 控制器->设置批量模式(false);
    批量栏->set_active(false);
    if (!玩家) return 0;
    auto& 待售 = 玩家->待售出物品;
    账单 单{.目 = 账目::批量出售};
    for (std::size_t i = 待售.size(); i-- > 0;) {
        物品实例* 选中 = 待售[i];
        for (容器类* 网格 : {当前容器, 玩家背包, 玩家命匣, 玩家法宝袋}) {
            const 物品列表& 列表 = 网格->容器内物品();
            const auto 位置 = std::find_if(列表.rbegin(), 列表.rend(),
                                           [选中](const auto& 物品) { return 物品.get() == 选中; });
            if (位置 == 列表.rend()) continue;
            if (选中->已锁定) break;  // never sold, whatever was ticked
            单.收支 = 饱和相加(单.收支, 选中->物品价值);
            单.交出.push_back(网格->删除物品(*选中));
            待售.erase(待售.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // What was found nowhere cannot be sold; kept ticked, its address could come back as
    // a new item that the next sale would take unasked.
    待售.clear();
    const int 总价 = 单.收支;
    单.提示 = {"批量售出获得灵石:" + std::to_string(总价)};
    玩家->总账.办理(std::move(单));
    if (音频管理器* 音频 = 音频管理器::实例()) 音频->播放音效(音频->卖出音效);
    return 总价;
}

bool 容器面板逻辑::有战利品() const {
    return !在洞府() && 当前容器->容器格子宽 > 0 && 当前容器->容器格子高 > 0;
}

void 容器面板逻辑::切换先入命匣() {
    if (玩家_) 玩家_->命匣优先拾取 = !玩家_->命匣优先拾取;
}

bool 容器面板逻辑::拾入(物品实例& 物品, 容器类& 目标) {
    for (const bool 旋转 : {false, true}) {
        if (旋转 && 物品.当前宽度 == 物品.当前高度) break;
        const int 行跨度 = 旋转 ? 物品.当前宽度 : 物品.当前高度;
        const int 列跨度 = 旋转 ? 物品.当前高度 : 物品.当前宽度;
        const auto 位置 = 目标.占用().首次适配(行跨度, 列跨度);
        if (!位置) continue;
        const 放下操作 操作{*当前容器, 当前容器->容器内物品(), 目标, 位置->起始格, 物品, 旋转};
        if (放下规则::覆盖物品(操作).empty() && 放下规则::放下(操作)) return true;
    }
    return false;
}

int 容器面板逻辑::全部拾取() {
    if (!有战利品() || !玩家_) return 0;
    中断拖拽();
    std::vector<物品实例*> 待拾;
    for (const auto& 物品 : 当前容器->容器内物品())
        if (物品->是否揭示) 待拾.push_back(物品.get());
    if (待拾.empty()) {
        提示::显示("尚无可拾取的物品");
        return 0;
    }
    std::ranges::stable_sort(待拾, std::ranges::greater{}, &物品实例::物品价值);
    std::vector<容器类*> 去处{玩家背包};
    if (玩家_->命匣优先拾取) 去处.insert(去处.begin(), 玩家命匣);
    int 拾取 = 0;
    for (物品实例* 物品 : 待拾)
        拾取 += std::ranges::any_of(去处, [&](容器类* 目标) { return 拾入(*物品, *目标); });
    const int 留下 = static_cast<int>(待拾.size()) - 拾取;
    提示::显示(留下 == 0 ? engine::format("已拾取{0}件物品", 拾取)
                         : engine::format("已拾取{0}件物品，{1}件放不下，留在原处", 拾取, 留下));
    return 拾取;
}

void 容器面板逻辑::刷新面板() {
    for (容器类* 网格 : {当前容器, 玩家背包, 玩家命匣, 玩家法宝袋})
        网格->刷新容器();
}

void 容器面板逻辑::打开法宝属性面板(物品实例& 法宝) {
    if (!法宝面板) {
        try {
            法宝面板 = &engine::Layouts::instantiate_as<法宝面板接口>(法宝面板预制体, *this);
        } catch (const engine::LayoutError& e) {
            engine::log::error(e.what());
            return;
        }
    }
    中断拖拽();
    法宝面板->set_active(true);
    法宝面板->set_as_last_sibling();
    法宝面板->初始化(法宝);
}

void 容器面板逻辑::中断拖拽() {
    if (控制器) 控制器->中断拖拽();
}

void 容器面板逻辑::关闭面板() {
    if (UI管理器* 管理器 = UI管理器::_instance()) 管理器->关闭面板();
}
