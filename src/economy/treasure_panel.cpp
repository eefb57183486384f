#include "economy/treasure_panel.h"

#include "data/item_instance.h"
#include "data/static_tools.h"
#include "economy/treasure_refinement.h"
#include "engine/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/grid_container.h"
#include "inventory/interaction_controller.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"

法宝属性面板::法宝属性面板(std::string name) : 法宝面板接口(std::move(name)) {}

void 法宝属性面板::awake() {
    精炼按钮 = bind<engine::Button>("精炼按钮");
    升炼按钮 = bind<engine::Button>("升炼按钮");
    法宝图 = bind<engine::Image>("法宝图");
    法宝名称 = bind<engine::Text>("法宝名称");
    法宝效果 = bind<engine::Text>("法宝效果");
    施法速度 = bind<engine::Text>("施法速度");
    施法威力 = bind<engine::Text>("施法威力");
    附加属性 = bind<engine::Text>("附加属性");
    耐久 = bind<engine::Text>("耐久");
    升级描述 = bind<engine::Text>("升级描述");
    bind<engine::Button>("精炼按钮")->on_click.add_listener([this] { 精炼(); });
    bind<engine::Button>("升炼按钮")->on_click.add_listener([this] { 升炼(); });
    bind<engine::Button>("充灵按钮")->on_click.add_listener([this] { 充灵(); });
    bind<engine::Button>("法宝关闭按钮")->on_click.add_listener([this] { 关闭(); });
}

void 法宝属性面板::on_enable() {
    if (auto* 控制器 = 交互控制管理器::Instance()) 控制器->设置法宝面板打开(true);
}

void 法宝属性面板::on_disable() {
    if (auto* 控制器 = 交互控制管理器::Instance()) 控制器->设置法宝面板打开(false);
    // Nothing of a treasure outlives the panel: the next opening fills it anew.
    法宝 = nullptr;
    数据 = nullptr;
}

void 法宝属性面板::初始化(物品实例& t) {
    法宝 = &t;
    数据 = dynamic_cast<const 法宝数据*>(t.数据);
    法宝图->set_sprite(容器类::加载图片(t.数据->物品图标));
    法宝图->set_preserve_aspect(true);
    法宝图->set_size(静态工具::设置图标大小(*t.数据, 240, 200));
    法宝效果->set_text(t.数据->描述);
    法宝名称->set_text(法宝炼制::名称行(t));
    // The prices shown are those the player's table charges.
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (玩家) 耐久->set_text(法宝炼制::耐久行(玩家->成长表, t));
    if (const auto 数值 = 法宝炼制::施法数值(t.境界, t.品阶)) {
        施法速度->set_text(engine::format("施法速度：{0}", *数值));
        施法威力->set_text(engine::format("施法威力：{0}", *数值));
    }
    附加属性->set_text(法宝炼制::附加属性行(t));
    if (玩家) 升级描述->set_text(法宝炼制::升级描述(玩家->成长表, t));
    const bool 升炼 = 法宝炼制::显示升炼(t);
    升炼按钮->set_active(升炼);
    精炼按钮->set_active(!升炼);
}

// Walks up the parents to the nearest container panel and redraws that first, then refills this
// panel from the same item.
void 法宝属性面板::刷新() {
    if (!法宝) return;
    for (auto* 父 = parent(); 父; 父 = 父->parent())
        if (auto* 容器面板 = dynamic_cast<容器面板逻辑*>(父)) {
            容器面板->刷新面板();
            break;
        }
    初始化(*法宝);
}

void 法宝属性面板::精炼() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (玩家 && 法宝 && 法宝炼制::精炼(*玩家, *法宝)) 刷新();
}

void 法宝属性面板::升炼() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (玩家 && 法宝 && 法宝炼制::升炼(*玩家, *法宝)) 刷新();
}

void 法宝属性面板::充灵() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (玩家 && 法宝 && 法宝炼制::充灵(*玩家, *法宝)) 刷新();
}

void 法宝属性面板::关闭() {
    set_active(false);
}
