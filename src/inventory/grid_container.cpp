#include "inventory/grid_container.h"

#include "player/codex.h"
#include "player/player_state.h"

#include <algorithm>

#include "data/static_tools.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/layout.h"
#include "inventory/cell_widget.h"
#include "inventory/item_icon.h"
#include "player/player_state.h"
#include "shell/audio_manager.h"

namespace {

const char* const 未揭示图片 = "ui/inventory/unrevealed.svg";

// Takes a widget out of the tree and deletes it now, so no later raycast of this frame
// meets an icon of an item that has moved.
void 立即移除(engine::Widget* 部件) {
    if (部件) 部件->detach();
}

// Anchored and pivoted at its parent's top-left corner, at (x, -y) and of that size.
void 左上放置(engine::Widget& 部件, engine::Vec2 位置, engine::Vec2 大小) {
    部件.set_anchors({0, 1}, {0, 1});
    部件.set_pivot({0, 1});
    部件.set_anchored_position(位置);
    部件.set_size_delta(大小);
}

// Without a player state the speed is 100, which leaves the base time unscaled.
int 搜刮速度() {
    return 玩家数据::Instance() ? 玩家数据::Instance()->搜刮速度 : 100;
}

}  // namespace

容器类::容器类(std::string name) : Image(std::move(name)) {
    set_tag("容器");
    set_color(engine::Color::clear());
}

容器类::~容器类() = default;

engine::SpriteRef 容器类::加载图片(const std::string& 路径) {
    if (路径.empty()) return nullptr;
    return engine::Sprite::whole(
        engine::load_texture(engine::paths::join(engine::paths::content(), 路径)));
}

engine::Widget& 容器类::层() {
    return 背景层 ? *背景层 : *this;
}

物品逻辑* 容器类::图标(const 物品实例& 物品) const {
    for (物品逻辑* 图 : 物品图标组)
        if (图->wp == &物品) return 图;
    return nullptr;
}

float 容器类::揭示时间(const 物品实例& 物品, int 速度) {
    const 物品数据& 定义 = *物品.数据;
    // A value of 2000 at quality 2 gives 2 + 1.5 + 0.5 = 4 seconds at speed 100.
    const float 基础 =
        static_cast<float>(定义.价值) / 1000.0f + static_cast<float>(定义.品阶 + 1) * 0.5f + 0.5f;
    return 基础 * (static_cast<float>(速度) / 100.0f);
}

engine::Color 容器类::背景颜色(int 品阶) {
    engine::Color 颜色 = 静态工具::获取品阶颜色(品阶);
    颜色.a = 0.8f;
    return 颜色;
}

// ---- lifecycle ----

void 容器类::on_enable() {
    打开容器();
}

void 容器类::on_disable() {
    立即移除(mo.get());
}

void 容器类::update(float dt) {
    if (容器格子宽 <= 0 && 容器格子高 <= 0) return;
    // The clock runs only while the indicator exists. A redraw removes it along with its icon, and
    // the next frame then picks the first hidden item again without resetting 计时器.
    if (正在揭示 && mo.get())
        计时器 += dt;
    else
        自动揭示();
    if (物品 && 计时器 > 揭示时间(*物品, 搜刮速度())) 完成揭示();
}

// ---- drawing ----

void 容器类::清除所有() {
    for (物品逻辑* 图 : 物品图标组)
        立即移除(图);
    物品图标组.clear();
    未揭示物品组.clear();
}

void 容器类::格子已重建() {
    for (格子* 格 : 格子组)
        立即移除(格);
    格子组.clear();
    const float 边 = static_cast<float>(单格大小);
    engine::Widget& 区域 = 长宽 ? *长宽 : *this;
    区域.set_size({边 * static_cast<float>(列数()), 边 * static_cast<float>(行数())});
    for (int r = 0; r < 行数(); ++r)
        for (int c = 0; c < 列数(); ++c) {
            格子& 格 = engine::Layouts::instantiate_as<格子>(格子预制体, 层());
            格.宽 = c;
            格.高 = r;
            // Lower rows get negative offsets: with 200-unit cells, row 1, column 2 lies at (400,
            // -200).
            左上放置(格, {static_cast<float>(c) * 边, -static_cast<float>(r) * 边}, {边, 边});
            格子组.push_back(&格);
        }
}

// The reveal under way belongs to the list shown before; the time spent on it carries over.
void 容器类::列表已更换() {
    物品 = nullptr;
    正在揭示 = false;
}

void 容器类::绘制图标(物品实例& 物品) {
    const 物品数据& 定义 = *物品.数据;
    const float 边 = static_cast<float>(单格大小);
    auto& 图 = engine::Layouts::instantiate_as<物品逻辑>(物品图像预制体, 层());
    图.绑定元素();
    图.wp = &物品;
    物品图标组.push_back(&图);
    左上放置(图, {边 * static_cast<float>(物品.起始列), -边 * static_cast<float>(物品.起始行)},
             {边 * static_cast<float>(物品.当前宽度), 边 * static_cast<float>(物品.当前高度)});
    engine::Image& 画 = *图.物品图标;
    画.set_anchored_position({0, 0});
    画.set_size_delta(
        {边 * static_cast<float>(定义.默认宽度), 边 * static_cast<float>(定义.默认高度)});
    画.set_rotation(物品.是否旋转 ? 90.0f : 0.0f);
    if (物品.是否揭示) {
        画.set_sprite(加载图片(定义.物品图标));
        图.显示品质(物品.品阶);
    } else {
        if (!未揭示) 未揭示 = 加载图片(未揭示图片);
        画.set_sprite(未揭示);
        未揭示物品组.push_back(&图);
    }
    图.显示锁定(物品.已锁定);
    图.set_color(背景颜色(物品.品阶));
    图.set_name("物品_" + 定义.物品名);
    图.set_as_last_sibling();
}

void 容器类::移除图标(const 物品实例& 物品) {
    // An item leaving the grid takes its reveal with it.
    if (this->物品 == &物品) {
        this->物品 = nullptr;
        正在揭示 = false;
    }
    // The queue entry has to go before the icon is deleted below, since this test reads 图->wp.
    std::erase_if(未揭示物品组, [&](物品逻辑* 图) { return 图->wp == &物品; });
    for (auto 位置 = 物品图标组.rbegin(); 位置 != 物品图标组.rend(); ++位置) {
        if ((*位置)->wp != &物品) continue;
        立即移除(*位置);
        // A reverse iterator's base() points one element further on, so stepping by next first
        // makes it name the matched element itself.
        物品图标组.erase(std::next(位置).base());
        return;
    }
}

// ---- the reveal ----

void 容器类::自动揭示() {
    if (容器内物品().empty() || 未揭示物品组.empty()) return;
    // The first hidden item that is drawn: its icon is where the indicator sits.
    物品逻辑& 首个 = *未揭示物品组.front();
    物品 = 首个.wp;
    正在揭示 = true;
    try {
        mo = &engine::Layouts::instantiate(手, 首个);
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
    }
}

void 容器类::完成揭示() {
    正在揭示 = false;
    物品->是否揭示 = true;
    if (玩家数据* 玩家 = 玩家数据::Instance(); 玩家 && 物品->数据)
        记下所见物品(*玩家, *物品->数据, 图鉴来处);
    计时器 = 0;
    立即移除(mo.get());
    if (音频管理器* 音频 = 音频管理器::实例()) {
        if (物品->品阶 >= 4)
            音频->播放音效(音频->出红音效);
        else if (物品->品阶 == 3)
            音频->播放音效(音频->出金音效);
        else if (物品->品阶 == 2)
            音频->播放音效(音频->出紫音效);
    }
    if (未揭示物品组.empty()) return;
    未揭示物品组.front()->物品图标->set_sprite(加载图片(物品->数据->物品图标));
    未揭示物品组.front()->显示品质(物品->品阶);
    未揭示物品组.erase(未揭示物品组.begin());
}
