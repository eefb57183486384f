#include "inventory/item_detail_box.h"

#include "data/item_instance.h"
#include "data/static_tools.h"
#include "engine/format.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "inventory/equipped_comparison.h"
#include "inventory/grid_container.h"
#include "inventory/interaction_controller.h"
#include "inventory/item_icon.h"
#include "inventory/item_use.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "shell/audio_manager.h"
#include "shell/scene_ids.h"
#include "shell/ui_manager.h"

namespace {

// Materials and the recipe-book branches show no use count.
bool 显示次数(int 类型) {
    return 类型 != 物品类别::材料 && 类型 != 物品类别::阵盘 && 类型 != 物品类别::符箓;
}
// Jade tablets and keys show no realm after the name.
bool 显示境界(int 类型) {
    return 类型 != 物品类别::功法玉简 && 类型 != 物品类别::术法玉简 && 类型 != 物品类别::信物;
}

int 当前场景() {
    const UI管理器* 管理器 = UI管理器::_instance();
    // -1 equals neither scene constant, so without a manager all three buttons stay hidden.
    return 管理器 ? 管理器->当前场景ID : -1;
}

}  // namespace

物品简介框逻辑::物品简介框逻辑(std::string name) : Image(std::move(name)) {
    // The controller looks for this tag among its raycast hits to recognise a press on the box.
    set_tag("物品简介框");
}

void 物品简介框逻辑::绑定元素() {
    if (物品名称) return;
    物品名称 = bind<engine::Text>("物品名称");
    物品品质 = bind<engine::Text>("物品品质");
    物品次数 = bind<engine::Text>("物品次数");
    次数标签_ = bind<engine::Widget>("次数标签");
    物品价值 = bind<engine::Text>("物品价值");
    物品描述 = bind<engine::Text>("物品描述");
    使用按钮 = bind<engine::Button>("使用按钮");
    卖出按钮 = bind<engine::Button>("卖出按钮");
    法宝按钮 = bind<engine::Button>("法宝按钮");
    使用按钮->on_click.add_listener([this] { 使用(); });
    卖出按钮->on_click.add_listener([this] { 卖出(); });
    法宝按钮->on_click.add_listener([this] { 打开法宝属性面板(); });
    锁定按钮 = bind<engine::Button>("锁定按钮");
    锁定文字 = bind<engine::Text>("锁定按钮文字");
    锁定按钮->on_click.add_listener([this] { 切换锁定(); });
    对照框_ = bind<engine::Widget>("对照框");
    对照文字_ = bind<engine::Text>("对照文字");
}

void 物品简介框逻辑::初始化(物品实例& 显示物品) {
    绑定元素();
    物品 = &显示物品;
    const 物品数据& 定义 = *显示物品.数据;
    std::string 名称 = 定义.物品名;
    if (显示境界(定义.物品类型)) 名称 += "(" + 静态工具::获取大境界名称(显示物品.境界) + ")";
    物品名称->set_text(名称);
    物品品质->set_text(静态工具::获取品阶名称(显示物品.品阶));
    const bool 有次数 = 显示次数(定义.物品类型);
    物品次数->set_text(有次数 ? std::to_string(显示物品.剩余使用次数) + "/" +
                                    std::to_string(显示物品.最大耐久)
                              : std::string());
    次数标签_->set_active(有次数);
    物品价值->set_text(std::to_string(显示物品.物品价值));
    物品描述->set_text(定义.描述);

    const int 场景 = 当前场景();
    const bool 洞府 = 场景 == 场景编号::洞府;
    卖出按钮->set_active(洞府);
    法宝按钮->set_active(洞府 && 定义.物品类型 == 物品类别::法宝);
    使用按钮->set_active((洞府 && 定义.洞府中使用) || (场景 == 场景编号::幻境 && 定义.摸金中使用));
    锁定文字->set_text(显示物品.已锁定 ? "解锁" : "锁定");
    const std::string 对照 =
        玩家数据::Instance() ? 装备对照(*玩家数据::Instance(), 显示物品) : std::string();
    对照文字_->set_text(对照);
    对照框_->set_active(!对照.empty());
}

// The comparison hangs under the box, or over it when the box sits in the screen's lower
// half (the controller places the box after filling it).
void 物品简介框逻辑::update(float) {
    if (!对照框_->active_self()) return;
    const bool 在下半 = screen_rect().center().y < engine::Screen::height() * 0.5f;
    const engine::Vec2 锚{0.5f, 在下半 ? 1.0f : 0.0f};
    对照框_->set_anchors(锚, 锚);
    对照框_->set_pivot({0.5f, 在下半 ? 0.0f : 1.0f});
    对照框_->set_anchored_position({0, 在下半 ? 对照间距 : -对照间距});
}

void 物品简介框逻辑::切换锁定() {
    if (!物品) return;
    物品->已锁定 = !物品->已锁定;
    if (物品->已锁定 && 玩家数据::Instance()) std::erase(玩家数据::Instance()->待售出物品, 物品);
    锁定文字->set_text(物品->已锁定 ? "解锁" : "锁定");
    if (容器类* 格 = 所在容器())
        if (物品逻辑* 图 = 格->图标(*物品)) 图->显示锁定(物品->已锁定);
}

容器类* 物品简介框逻辑::所在容器() const {
    const 交互控制管理器* 控制器 = 交互控制管理器::Instance();
    return 控制器 ? 控制器->按下的容器() : nullptr;
}

void 物品简介框逻辑::使用() {
    玩家数据* 玩家 = 玩家数据::Instance();
    容器类* 容器 = 所在容器();
    if (玩家 && 容器 && 物品) 物品使用::使用(*玩家, *物品, *容器);
    关闭();
}

void 物品简介框逻辑::卖出() {
    玩家数据* 玩家 = 玩家数据::Instance();
    容器类* 容器 = 所在容器();
    物品实例* 出售物 = 物品;
    关闭();
    if (!玩家 || !容器 || !出售物) return;
    // The grid is asked again at the answer: the item is sold only if it still lies there.
    const auto 售出 = [玩家, 容器, 出售物] {
        if (物品使用::卖出(*玩家, *出售物, *容器))
            if (音频管理器* 音频 = 音频管理器::实例()) 音频->播放音效(音频->卖出音效);
    };
    UI管理器* 管理器 = UI管理器::_instance();
    auto* 容器面板 = 管理器 ? dynamic_cast<容器面板逻辑*>(管理器->当前面板) : nullptr;
    if (出售物->已锁定 || !容器面板 || !物品使用::出售需确认(出售物->品阶, 出售物->物品价值)) {
        售出();
        return;
    }
    容器面板->确认出售(
        engine::format("「{0}」乃{1}之物，售出可得{2}灵石，确定出售吗？", 出售物->数据->物品名,
                       静态工具::获取品阶名称(出售物->品阶), 出售物->物品价值),
        售出);
}

void 物品简介框逻辑::打开法宝属性面板() {
    UI管理器* 管理器 = UI管理器::_instance();
    auto* 容器面板 = 管理器 ? dynamic_cast<容器面板逻辑*>(管理器->当前面板) : nullptr;
    // Copied first, because 关闭 sets 物品 to null before the panel is opened.
    物品实例* 法宝 = 物品;
    关闭();
    if (容器面板 && 法宝) 容器面板->打开法宝属性面板(*法宝);
}

void 物品简介框逻辑::关闭() {
    物品 = nullptr;
    if (交互控制管理器* 控制器 = 交互控制管理器::Instance()) {
        // The controller's destroy is deferred, so the button handler that led here can still
        // return through this object.
        控制器->关闭简介框并忘记物品();
    } else {
        destroy();
    }
}
