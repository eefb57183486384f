#include "inventory/interaction_controller.h"

#include <filesystem>

#include "data/toast_sink.h"
#include "engine/audio_library.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/hover_zones.h"
#include "inventory/item_detail_box.h"
#include "inventory/item_icon.h"
#include "inventory/item_use.h"
#include "shell/audio_manager.h"
#include "shell/ui_manager.h"

namespace {

using engine::Vec2;

// Offsets of the touch layout, in UI units.
constexpr float 长物品偏移 = 3 * 60;  // a 3-tall ghost is drawn this far above or below
constexpr float 简介框间距 = 220;
constexpr float 简介框上方y = 750;
constexpr float 简介框下方y = -850;
constexpr float 屏幕边距 = 10;
// A pointer that moved at all from the press starts a drag: the smallest squared distance
// that counts as moved (single precision's view of 1e-10).
constexpr float 拖拽最小平方距离 = 9.9999994e-11f;

std::vector<engine::RaycastHit> 射线检测(Vec2 位置) {
    const engine::EventSystem* 事件 = engine::EventSystem::current();
    return 事件 ? 事件->raycast_all(位置) : std::vector<engine::RaycastHit>{};
}

// The anchored position that puts the pivot of a child anchored at its parent's centre
// on a screen point.
Vec2 居中锚点(const engine::Widget& 父, Vec2 屏幕点) {
    Vec2 局部;
    父.screen_to_local(屏幕点, 局部);
    return 局部 - 父.rect().center();
}

void 居中锚定(engine::Widget& 部件, Vec2 轴心) {
    部件.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    部件.set_pivot(轴心);
}

// Screen pixels per UI unit of a widget.
float 像素比(const engine::Widget& 部件) {
    // A widget without width has no usable ratio, so pixels and units then count as equal.
    const float 宽 = 部件.rect().w;
    return 宽 > 0 ? 部件.screen_rect().w / 宽 : 1.0f;
}

void 播放物品音效(const 物品数据& 定义) {
    if (定义.物品音效.empty()) return;
    音频管理器* 音频 = 音频管理器::实例();
    if (!音频) return;
    // The clip is looked up by bare file name: a path such as "a/b/coin.wav" gives "coin".
    const std::string 名称 = std::filesystem::path(定义.物品音效).stem().string();
    音频->播放音效(engine::AudioLibrary::shared().clip(名称));
}

void 移除(engine::WidgetRef& 引用) {
    if (engine::Widget* 部件 = 引用.get()) 部件->detach();
    引用 = {};
}

}  // namespace

// 上个容器 starts on the empty member list, so 待放下 can dereference it even before a grid has been
// pressed.
交互控制管理器::交互控制管理器(std::string name) : Node(std::move(name)), 上个容器(&空列表_) {}

void 交互控制管理器::awake() {
    claim_instance_or_destroy();
}

void 交互控制管理器::on_destroy() {
    release_instance();
}

void 交互控制管理器::on_enable() {
    当前仓库号 = 0;
}

engine::Widget* 交互控制管理器::面板层() {
    if (UI管理器* 管理器 = UI管理器::_instance(); 管理器 && 管理器->面板层) return 管理器->面板层;
    return find_in_parents<engine::Canvas>();
}

格子* 交互控制管理器::目标格子部件() const {
    return dynamic_cast<格子*>(目标格子.get());
}

// ---- the frame ----

void 交互控制管理器::update(float) {
    if (!is_live_instance() || 批量模式 || 法宝面板打开) return;
    const engine::Input& 输入 = engine::Input::current();
    const bool 触摸 = 输入.touch_count() > 0;
    const engine::Touch 手指 = 触摸 ? 输入.touch(0) : engine::Touch{};
    const bool 按下 = 触摸 ? 手指.phase == engine::TouchPhase::began : 输入.button_down();
    // A held mouse button counts as a move on every frame after the press, even when the pointer
    // rests, so 检测拖拽 has to tell a real move from a still hold.
    const bool 移动 =
        触摸 ? 手指.phase == engine::TouchPhase::moved : 输入.button_held() && !输入.button_down();
    const bool 抬起 = 触摸 ? 手指.phase == engine::TouchPhase::ended : 输入.button_up();
    const Vec2 位置 = 触摸 ? 手指.position : 输入.pointer_position();
    最近指针_ = 位置;

    if (engine::Widget* 框 = 当前物品简介框.get(); 框 && 按下) {
        // Leaves the whole frame, so a press on the box keeps its item and grid for the buttons. A
        // press elsewhere closes the box and then goes on as an ordinary press.
        if (框->contains_screen_point(位置)) return;
        关闭简介框();
        当前物品 = nullptr;
    }

    if (按下) {
        处理点击(位置);
        点击坐标 = 位置;
        // The list's address is taken at the press, so the drop still knows where the item came
        // from if the grid shows another list by then.
        if (当前容器) 上个容器 = &当前容器->容器内物品();
    } else if (移动 && 当前物品 && 当前物品->是否揭示) {
        // A press on the open box leaves 当前物品 set; without this return, sliding across the box
        // would drag the item behind it.
        if (当前物品简介框.get()) return;
        // Once a drag is under way every move counts, back over the pressed point too.
        if (是否在拖拽 || (!双击已触发 && 检测拖拽(位置))) {
            是否在拖拽 = true;
            if (!物品虚影.get()) 生成物品虚影();
            移动物品虚影(位置);
            显示放置背包格子(位置);
        }
    } else if (抬起) {
        if (是否在拖拽) {
            // The drop lands under the finger as it lifts, even when no move reached there.
            显示放置背包格子(位置);
            是否丢弃 = 丢弃按钮 && 丢弃按钮->IsPointInDropZone(位置);
            // The order matters: the target and the discard flag are set just above, 放置物品 reads
            // them, and 初始化 then clears them.
            放置物品();
            初始化();
            上一个物品 = 当前物品;
        } else {
            if (当前物品 && 当前物品->是否揭示 && !当前物品简介框.get() && !双击已触发)
                显示物品简介框(*当前物品);
            上一个物品 = 当前物品;
        }
        是否在拖拽 = false;
        双击已触发 = false;
    }

    if (是否在拖拽 && 输入.key_pressed("r")) 旋转物品();

    // Strictly greater here and at most in 处理点击, so a second press exactly one second later still
    // counts.
    if (正在等待双击 && engine::Time::since_start() - 双击等待时间 > 双击时间阈值) {
        正在等待双击 = false;
        双击等待时间 = 0;
    }
}

// ---- press ----

void 交互控制管理器::处理点击(Vec2 位置) {
    // Has to run first: it sets 当前物品 to the newly pressed item, which is then compared with the
    // one noted at the last lift.
    检查点击目标(位置);
    const double 现在 = engine::Time::since_start();
    if (正在等待双击 && 现在 - 双击等待时间 <= 双击时间阈值 && 当前物品 == 上一个物品) {
        双击转移物品();
        正在等待双击 = false;
        双击等待时间 = 0;
        return;
    }
    // A press that completes no double tap is the first tap of the next one, so a tap
    // beside an item (closing its box) never swallows the item's double tap.
    正在等待双击 = true;
    双击等待时间 = 现在;
}

void 交互控制管理器::检查点击目标(Vec2 位置) {
    const auto 命中 = 射线检测(位置);
    // The whole hit list is searched for the box before anything else, so a press on it changes
    // neither item nor grid, whatever else lies under the pointer.
    for (const auto& 一个 : 命中)
        if (一个.tag == "物品简介框") return;
    for (const auto& 一个 : 命中)
        if (一个.tag == "容器") {
            // When no grid is hit, 当前容器 keeps its earlier value; only the item is cleared by a
            // miss.
            if (auto* 容器 = 一个.widget->find_in_parents<容器类>()) 当前容器 = 容器;
            break;
        }
    for (const auto& 一个 : 命中) {
        auto* 图 = 一个.tag == "物品图标" ? dynamic_cast<物品逻辑*>(一个.widget) : nullptr;
        if (!图 || !图->wp) continue;
        当前物品图标 = 图;
        当前物品 = 图->wp;
        // A press made while a double tap is still awaited picks the item silently, so a double
        // tap sounds once.
        if (!正在等待双击) 播放物品音效(*当前物品->数据);
        return;
    }
    当前物品 = nullptr;
}

bool 交互控制管理器::检测拖拽(Vec2 位置) const {
    const Vec2 差 = 位置 - 点击坐标;
    return 差.x * 差.x + 差.y * 差.y >= 拖拽最小平方距离;
}

// ---- ghost and overlay ----

void 交互控制管理器::生成物品虚影() {
    engine::Widget* 层 = 面板层();
    if (!层 || !当前物品 || !当前容器) return;
    try {
        auto& 色图 = engine::Layouts::instantiate(物品虚影预制体, *层);
        // Overlay first, ghost second: each is made the last sibling in turn, which leaves the
        // ghost drawn above the overlay.
        色图.set_as_last_sibling();
        if (auto* 图 = dynamic_cast<engine::Image*>(&色图)) {
            图->set_color({0, 1, 0, 0});
            // Neither overlay nor ghost may take raycasts, or they would join the hits used to
            // find the cell beneath them.
            图->set_raycast_target(false);
        }
        色图.set_name("物品色图_" + 当前物品->数据->物品名);
        居中锚定(色图, {0, 1});
        物品色图 = &色图;

        auto& 虚影 = engine::Layouts::instantiate(物品虚影预制体, *层);
        虚影.set_as_last_sibling();
        const 物品数据& 定义 = *当前物品->数据;
        if (auto* 图 = dynamic_cast<engine::Image*>(&虚影)) {
            图->set_sprite(容器类::加载图片(定义.物品图标));
            图->set_raycast_target(false);
        }
        const float 边 = static_cast<float>(当前容器->单格大小);
        居中锚定(虚影, {0.5f, 0.5f});
        // Sized from the default, unturned dimensions, because the rotation set below already
        // accounts for an item that lies turned in its grid. The current dimensions would turn it
        // twice.
        虚影.set_size_delta(
            {static_cast<float>(定义.默认宽度) * 边, static_cast<float>(定义.默认高度) * 边});
        虚影.set_name("物品图标_" + 定义.物品名);
        虚影.set_rotation(当前物品->是否旋转 ? 90.0f : 0.0f);
        物品虚影 = &虚影;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
    }
    // 物品旋转状态 is how the ghost looks, while 是否旋转 is the turn relative to how the item lies. An item
    // stored turned starts as true and false, and one R makes that false and true.
    物品旋转状态 = 当前物品->是否旋转;
}

void 交互控制管理器::移动物品虚影(Vec2 位置) {
    engine::Widget* 虚影 = 物品虚影.get();
    engine::Widget* 层 = 面板层();
    if (!虚影 || !层 || !当前物品) return;
    Vec2 锚点 = 居中锚点(*层, 位置);
    if (当前物品->当前高度 == 3) 锚点.y += 物品旋转状态 ? -长物品偏移 : 长物品偏移;
    虚影->set_anchored_position(锚点);
}

void 交互控制管理器::显示放置背包格子(Vec2 位置) {
    // The old target is dropped first, so a pointer that has left the grid cannot drop onto the
    // last cell it crossed.
    目标格子 = {};
    目标容器 = nullptr;
    格子* 格 = nullptr;
    for (const auto& 一个 : 射线检测(位置)) {
        if (一个.tag == "容器") {
            if (!目标容器) 目标容器 = 一个.widget->find_in_parents<容器类>();
        } else if (一个.tag == "背包格子" && !格) {
            格 = 一个.widget->find_in_children<格子>();
            目标格子 = 格;
        }
        // Grid and cell may come in either order among the hits; the first of each is kept and the
        // footprint is drawn once both are known. With only one of them, the overlay is hidden and
        // 待放下 yields nothing.
        if (目标容器 && 格) {
            const bool 转 = 是否旋转;
            // A pending turn swaps the sides: an item now 1 wide and 3 tall covers 3 by 1.
            const int 宽 = 转 ? 当前物品->当前高度 : 当前物品->当前宽度;
            const int 高 = 转 ? 当前物品->当前宽度 : 当前物品->当前高度;
            物品色图吸附单元格(格->screen_rect().center(), 宽, 高, 目标容器);
            物品色图颜色(可以放置(), true);
            return;
        }
    }
    物品色图颜色(false, false);
}

void 交互控制管理器::物品色图吸附单元格(Vec2 屏幕点, int 宽, int 高, 容器类* 容器) {
    engine::Widget* 色图 = 物品色图.get();
    engine::Widget* 层 = 面板层();
    if (!色图 || !容器 || !层) return;
    const float 边 = static_cast<float>(容器->单格大小);
    色图->set_size_delta({static_cast<float>(宽) * 边, static_cast<float>(高) * 边});
    居中锚定(*色图, {0, 1});
    // The cell's centre moved half a cell up and left: the footprint's top-left corner.
    色图->set_anchored_position(居中锚点(*层, 屏幕点) + Vec2{-边 / 2, 边 / 2});
}

void 交互控制管理器::物品色图颜色(bool 可放置, bool 可见) {
    auto* 图 = dynamic_cast<engine::Image*>(物品色图.get());
    if (!图) return;
    if (!可见)
        图->set_color({0, 0, 0, 0});
    else
        图->set_color(可放置 ? engine::Color{0, 1, 0, 0.3f} : engine::Color{1, 0, 0, 0.3f});
}

std::optional<放下操作> 交互控制管理器::待放下() const {
    格子* 格 = 目标格子部件();
    if (!目标容器 || !格 || !当前物品 || !当前容器) return std::nullopt;
    // The cell goes in as row, then column. The result only describes the drop; whether it is
    // allowed is left to 放下规则.
    return 放下操作{*当前容器, *上个容器, *目标容器,   {格->高, 格->宽},
                    *当前物品, 是否旋转,  是否切换仓库};
}

// ---- what the storage screen tells it ----

void 交互控制管理器::使用网格(容器类* 主网格, 容器类* 背包网格, 容器类* 命匣网格) {
    仓库 = 主网格;
    背包 = 背包网格;
    命匣 = 命匣网格;
}

void 交互控制管理器::设置丢弃区(丢弃区域逻辑* 区域) {
    丢弃按钮 = 区域;
}

void 交互控制管理器::设置批量模式(bool 开) {
    批量模式 = 开;
}

void 交互控制管理器::设置法宝面板打开(bool 开) {
    法宝面板打开 = 开;
}

void 交互控制管理器::仓库页已切换(int 页号) {
    // Only a page switch during a drag matters to the drop; the page number is noted either way.
    if (是否在拖拽) 是否切换仓库 = true;
    当前仓库号 = 页号;
}

void 交互控制管理器::中断拖拽() {
    if (是否在拖拽) 初始化();
}

void 交互控制管理器::结束交互() {
    初始化();
    是否在拖拽 = false;
    关闭简介框();
}

void 交互控制管理器::关闭简介框并忘记物品() {
    关闭简介框();
    当前物品 = nullptr;
    上一个物品 = nullptr;
}

bool 交互控制管理器::可以放置() const {
    const auto 操作 = 待放下();
    return 操作 && 放下规则::可以放下(*操作);
}

// ---- turning, dropping, discarding ----

void 交互控制管理器::旋转物品() {
    // A square item covers the same cells either way, so turning it is ignored.
    if (!当前物品 || 当前物品->当前宽度 == 当前物品->当前高度) return;
    是否旋转 = !是否旋转;
    物品旋转状态 = !物品旋转状态;
    if (engine::Widget* 虚影 = 物品虚影.get()) 虚影->set_rotation(物品旋转状态 ? 90.0f : 0.0f);
    // The rotation zone calls this from a pointer event that passes no position here, so the
    // footprint is recomputed at the last position update saw.
    if (物品色图.get() && 目标格子部件()) 显示放置背包格子(最近指针_);
}

void 交互控制管理器::放置物品() {
    if (当前物品简介框.get()) return;
    // A target cell takes precedence over the discard zone: once a drop can be described, it goes
    // to 放下规则 and discarding is not considered, even if the rules refuse it.
    if (const auto 操作 = 待放下())
        放下规则::放下(*操作);
    else if (是否丢弃)
        丢弃物品();
    是否旋转 = false;
}

void 交互控制管理器::丢弃物品() {
    if (当前物品 && 当前物品->已锁定) {
        提示::显示(物品使用::锁定不可丢弃);  // it stays where it was
    } else if (当前容器 && 当前物品) {
        当前容器->删除物品(*当前物品);
    }
    当前物品 = nullptr;
}

void 交互控制管理器::初始化() {
    // 上个容器 and 上一个物品 are left as they are; the lift code in update overwrites the latter itself.
    当前物品 = nullptr;
    当前容器 = nullptr;
    目标容器 = nullptr;
    目标格子 = {};
    是否旋转 = 是否丢弃 = 是否切换仓库 = false;
    移除(物品虚影);
    移除(物品色图);
}

// ---- double tap and detail box ----

void 交互控制管理器::双击转移物品() {
    if (!当前物品 || !当前容器) return;
    if (当前容器 == 仓库) {
        // From the warehouse the backpack is tried first and the casket only when the backpack has
        // no room. From any other grid the item goes to the warehouse, and with no room anywhere
        // it stays put.
        if (背包 && 背包->能否放入物品(*当前物品))
            仓库->转移物品(*当前物品, *背包);
        else if (命匣 && 命匣->能否放入物品(*当前物品))
            仓库->转移物品(*当前物品, *命匣);
    } else if (仓库 && 仓库->能否放入物品(*当前物品)) {
        当前容器->转移物品(*当前物品, *仓库);
    }
    // Clearing 当前物品 also keeps the lift that ends this second tap from opening a detail box.
    初始化();
    双击已触发 = true;
}

void 交互控制管理器::关闭简介框() {
    // Deferred: the box may be closing from one of its own buttons.
    if (engine::Widget* 框 = 当前物品简介框.get()) 框->destroy();
    当前物品简介框 = {};
}

void 交互控制管理器::显示物品简介框(物品实例& 物品) {
    engine::Widget* 图 = 当前物品图标.get();
    engine::Widget* 层 = 面板层();
    if (!图 || !层) return;
    物品简介框逻辑* 框 = nullptr;
    try {
        框 = &engine::Layouts::instantiate_as<物品简介框逻辑>(物品简介框预制体, *层);
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return;
    }
    当前物品简介框 = 框;
    框->初始化(物品);
    居中锚定(*框, {0.5f, 0.5f});
    const Vec2 中心 = 图->screen_rect().center();
    Vec2 锚点 = 居中锚点(*层, 中心);
    const float 边 = static_cast<float>(当前容器 ? 当前容器->单格大小 : 140);
    // Half the item's width plus the gap: 2 cells of 140 give 140 + 220 = 360 units, towards the
    // half of the screen the item is not in.
    const float d = static_cast<float>(物品.当前宽度) * 边 * 0.5f + 简介框间距;
    锚点.x += 中心.x < engine::Screen::width() * 0.5f ? d : -d;
    // Near the top or bottom edge a fixed height replaces the icon's own; in between, the box
    // stays level with the icon.
    if (中心.y > engine::Screen::height() * 0.8f) 锚点.y = 简介框上方y;
    if (中心.y < engine::Screen::height() * 0.1f) 锚点.y = 简介框下方y;
    框->set_anchored_position(锚点);
    // Kept inside the screen with a margin on every side, so a box opened for an item near
    // an edge never hides its own name or buttons.
    const engine::Rect 屏幕框 = 框->screen_rect();
    const float 比 = 像素比(*层), 边距 = 屏幕边距 * 比;
    const float 右界 = engine::Screen::width() - 边距, 上界 = engine::Screen::height() - 边距;
    // The overlap is measured in pixels but the anchor moves in layer units, hence the division.
    // At 2 pixels per unit the margin is 20 pixels, so a box starting at -30 moves by 50 / 2 = 25
    // units. A box too wide for both margins is aligned to the left one.
    if (屏幕框.x < 边距)
        锚点.x += (边距 - 屏幕框.x) / 比;
    else if (屏幕框.x + 屏幕框.w > 右界)
        锚点.x -= (屏幕框.x + 屏幕框.w - 右界) / 比;
    if (屏幕框.y < 边距)
        锚点.y += (边距 - 屏幕框.y) / 比;
    else if (屏幕框.y + 屏幕框.h > 上界)
        锚点.y -= (屏幕框.y + 屏幕框.h - 上界) / 比;
    框->set_anchored_position(锚点);
}
