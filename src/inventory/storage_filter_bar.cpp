#include "inventory/storage_filter_bar.h"

#include "data/static_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "inventory/warehouse_page_button.h"
#include "player/player_state.h"

储物筛选栏::储物筛选栏(std::string name) : Widget(std::move(name)) {}

void 储物筛选栏::awake() {
    类别文字_ = bind<engine::Text>("筛选类别按钮文字");
    品质文字_ = bind<engine::Text>("筛选品质按钮文字");
    输入_ = bind<engine::InputField>("筛选输入");
    bind<engine::Button>("筛选类别按钮")->on_click.add_listener([this] { 下一类别(); });
    bind<engine::Button>("筛选品质按钮")->on_click.add_listener([this] { 下一品质(); });
    bind<engine::Button>("筛选清除按钮")->on_click.add_listener([this] { 清除(); });
    输入_->on_value_changed.add_listener([this](const std::string& 文字) { 筛选_.设置名称(文字); });
    for (engine::Node* 上 = parent(); 上 && !面板_; 上 = 上->parent())
        面板_ = dynamic_cast<容器面板逻辑*>(上);
    刷新按钮文字();
}

void 储物筛选栏::下一类别() {
    筛选_.下一类别();
    刷新按钮文字();
}

void 储物筛选栏::下一品质() {
    筛选_.下一品质();
    刷新按钮文字();
}

void 储物筛选栏::清除() {
    筛选_ = {};
    输入_->set_text({});
    刷新按钮文字();
}

void 储物筛选栏::刷新按钮文字() {
    类别文字_->set_text(筛选_.类别文字());
    品质文字_->set_text(筛选_.品质文字());
}

// Every frame: the grid redraws its icons when the page turns or an item moves.
void 储物筛选栏::update(float) {
    if (!面板_ || !面板_->当前容器) return;
    const bool 生效 = 筛选_.生效();
    for (物品逻辑* 图 : 面板_->当前容器->物品图标组)
        if (图) 设置暗淡(*图, 生效 && 图->wp && !筛选_.符合(*图->wp));
    标出页数(*面板_);
}

void 储物筛选栏::标出页数(容器面板逻辑& 面板) {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    for (std::size_t i = 0; i < 面板.仓库按钮组.size(); ++i) {
        auto* 字 = 面板.仓库按钮组[i]->bind<engine::Text>(面板.仓库按钮组[i]->name() + "文字");
        if (页名_.size() <= i) 页名_.push_back(字->text());
        std::string 文字 = 页名_[i];
        if (筛选_.生效() && i < 玩家->所有仓库.size() && 玩家->所有仓库[i])
            文字 += "·" + std::to_string(符合数(筛选_, *玩家->所有仓库[i]));
        if (字->text() != 文字) 字->set_text(std::move(文字));
    }
}

void 储物筛选栏::设置暗淡(物品逻辑& 图, bool 暗) {
    const engine::Color 色{1, 1, 1, 暗 ? 暗淡 : 1.0f};
    for (engine::Graphic* 画 :
         {static_cast<engine::Graphic*>(&图), static_cast<engine::Graphic*>(图.物品图标),
          static_cast<engine::Graphic*>(图.品质标记), static_cast<engine::Graphic*>(图.锁定标记)})
        if (画) 画->set_tint(色);
}
