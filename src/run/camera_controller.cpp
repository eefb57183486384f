/*
 * Fits the map once in a routine, then lets each update follow the piece or read drag input.
 * Start, a new background, a reset and a resized window all go through 开始初始化. While the routine
 * waits for the layout 已初始化 is false and update does nothing. The scroll axis and bounds it stores
 * are what following, dragging and the wheel rely on afterwards.
 */
#include "run/camera_controller.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widget.h"
#include "engine/world/camera.h"
#include "run/run_controller.h"
#include "shell/ui_manager.h"

namespace {

// Clamped into [低, 高]; a range turned inside out (the picture is smaller than the view)
// keeps its middle.
float 夹住(float 值, float 低, float 高) {
    // std::clamp requires low <= high, so an inverted range is handled apart: [3, 1] gives 2.
    return 低 <= 高 ? std::clamp(值, 低, 高) : (低 + 高) / 2;
}

// Walks up the parents, so a label or icon inside a tagged panel counts as the panel.
bool 带标签(const engine::Node* 节点, const std::string& 标签) {
    for (; 节点; 节点 = 节点->parent())
        if (节点->tag() == 标签) return true;
    return false;
}

}  // namespace

相机控制器::相机控制器(engine::Camera* 相机, engine::Widget* 区域)
    : Node("相机控制器"), 主相机(相机), 中部区域(区域) {}

void 相机控制器::awake() {
    if (!claim_instance_or_destroy()) return;
}

void 相机控制器::on_destroy() {
    release_instance();
}

void 相机控制器::start() {
    // Must be read before the fit overwrites the size, as 重置相机 restores it.
    if (主相机) 原始正交大小 = 主相机->orthographic_size();
    开始初始化();
}

void 相机控制器::开始初始化() {
    // A run still waiting for its frames is stopped, so two fits never overlap.
    stop_all_routines();
    start_routine(初始化相机());
}

void 相机控制器::切换背景图(engine::SpriteNode* 新背景图) {
    背景图 = 新背景图;
    开始初始化();
}

void 相机控制器::重置相机() {
    if (主相机) 主相机->set_orthographic_size(原始正交大小);
    开始初始化();
}

相机控制器::视野 相机控制器::计算视野(const engine::Bounds& 背景, float a) {
    视野 v;
    const engine::Vec2 尺寸 = 背景.size();
    const engine::Vec2 c = 背景.center;
    // A 20 x 10 background at aspect 1.5 is wider (1.5 < 2): the half height is 5, the view is 15
    // wide, and the centre may move 2.5 to either side.
    v.背景更宽 = 尺寸.y > 0 && a < 尺寸.x / 尺寸.y;
    v.正交大小 = v.背景更宽 ? 尺寸.y / 2 : (尺寸.x / 2) / a;
    const float vh = 2 * v.正交大小;
    const float vw = vh * a;
    // Both axes start locked to the centre; only the one with picture left over is opened below.
    v.最小X = v.最大X = c.x;
    v.最小Y = v.最大Y = c.y;
    if (v.背景更宽 && 尺寸.x > vw) {
        v.最小X = c.x - (尺寸.x - vw) / 2;
        v.最大X = c.x + (尺寸.x - vw) / 2;
    } else if (!v.背景更宽 && vh < 尺寸.y) {
        v.最小Y = c.y - (尺寸.y - vh) / 2;
        v.最大Y = c.y + (尺寸.y - vh) / 2;
    }
    return v;
}

engine::Vec2 相机控制器::聚焦位置(const 视野& v, const engine::Bounds& 背景, float a,
                                  engine::Vec2 p) {
    const float s = v.正交大小;
    // Half the view must stay inside the picture: with 20 units centred on 0, size 5 and aspect
    // 1.5, x is held in [-2.5, 2.5], so a piece at 8 is shown from 2.5.
    if (v.背景更宽)
        p.x = 夹住(p.x, 背景.min().x + s * a, 背景.max().x - s * a);
    else
        p.y = 夹住(p.y, 背景.min().y + s, 背景.max().y - s);
    return {夹住(p.x, v.最小X, v.最大X), 夹住(p.y, v.最小Y, v.最大Y)};
}

engine::Routine 相机控制器::初始化相机() {
    已初始化 = false;
    co_await engine::next_frame();
    co_await engine::next_frame();  // the layout of the middle area has been rebuilt
    // Remembered even when there is no area to fit; otherwise update would see a resize every
    // frame and start over.
    屏幕尺寸_ = engine::Screen::size();
    if (中部区域 && 主相机 && 屏幕尺寸_.x > 0 && 屏幕尺寸_.y > 0) {
        const engine::Rect 区 = 中部区域->screen_rect();
        中部区域尺寸 = {区.w, 区.h};
        中部区域宽高比 = 区.h > 0 ? 区.w / 区.h : 1;
        // The viewport is given in fractions of the screen, so an area 500 wide on a 1000 wide
        // screen gets 0.5.
        主相机->set_viewport(
            {区.x / 屏幕尺寸_.x, 区.y / 屏幕尺寸_.y, 区.w / 屏幕尺寸_.x, 区.h / 屏幕尺寸_.y});
    }
    if (背景图 && 主相机) {
        const auto 背景 = 背景图->world_bounds();
        const 视野 v = 计算视野(背景, 中部区域宽高比);
        背景更宽 = v.背景更宽;
        主相机->set_orthographic_size(v.正交大小);
        最小X = v.最小X;
        最大X = v.最大X;
        最小Y = v.最小Y;
        最大Y = v.最大Y;
        主相机->set_position(背景.center);
    }
    // Done whether or not following is on, so a fresh fit opens on the piece, or on the picture's
    // centre when there is none.
    聚焦玩家棋子();
    已初始化 = true;
}

void 相机控制器::设置跟随玩家状态(bool 状态) {
    是否跟随玩家 = 状态;
    // Before the fit is done only the flag is kept, since the routine focuses the piece itself at
    // its end.
    if (状态 && 已初始化 && 背景图) 聚焦玩家棋子();
}

void 相机控制器::聚焦玩家棋子() {
    auto* 管理器 = 地图管理器::Instance();
    if (!管理器 || !管理器->玩家棋子 || !主相机 || !背景图) return;
    // Filled by position from the stored fit, so the values must keep the field order of 视野.
    视野 v{背景更宽, 主相机->orthographic_size(), 最小X, 最大X, 最小Y, 最大Y};
    主相机->set_position(
        聚焦位置(v, 背景图->world_bounds(), 中部区域宽高比, 管理器->玩家棋子->world_position()));
}

void 相机控制器::移动到(engine::Vec2 位置) {
    if (!主相机) return;
    主相机->set_position(位置);
    应用边界();
}

void 相机控制器::应用边界() {
    const engine::Vec2 p = 主相机->position();
    主相机->set_position({夹住(p.x, 最小X, 最大X), 夹住(p.y, 最小Y, 最大Y)});
}

bool 相机控制器::检测是否点击UI() const {
    const auto& 输入 = engine::Input::current();
    const engine::Vec2 点 =
        输入.touch_count() > 0 ? 输入.touch(0).position : 输入.pointer_position();
    auto* 事件 = engine::EventSystem::current();
    if (!事件) return false;
    for (const auto& 命中 : 事件->raycast_all(点))
        if (带标签(命中.widget, "UI面板")) return true;
    return false;
}

void 相机控制器::update(float) {
    if (!已初始化 || !背景图 || !主相机) return;
    // A resized window fits the map again.
    if (engine::Screen::size() != 屏幕尺寸_) return 开始初始化();
    if (是否跟随玩家) return 聚焦玩家棋子();
    auto* 界面 = UI管理器::_instance();
    if (界面 && 界面->当前面板) {
        // Dropping the drag here keeps it from resuming with a stale start point once the panel
        // closes.
        正在拖拽 = false;
        return;
    }
    拖拽输入();
}

void 相机控制器::拖拽输入() {
    const auto& 输入 = engine::Input::current();
    if (输入.touch_count() == 0) {
        if (输入.button_down()) {
            拖拽起点 = 主相机->screen_to_world(输入.pointer_position());
            // Decided at the press alone: one that begins on a panel does not become a drag when
            // it slides onto the map.
            正在拖拽 = !检测是否点击UI();
        } else if (输入.button_held() && 正在拖拽) {
            拖拽到(输入.pointer_position());
        }
        if (输入.button_up()) 正在拖拽 = false;
        // The wheel scrolls like a drag, away from the user moving the view up (or right).
        if (输入.scroll_delta() != 0 && !检测是否点击UI()) {
            const float 距离 = 输入.scroll_delta() * 滚轮步长;
            const engine::Vec2 p = 主相机->position();
            移动到(背景更宽 ? engine::Vec2{p.x + 距离, p.y} : engine::Vec2{p.x, p.y + 距离});
        }
        return;
    }
    const engine::Touch 手指 = 输入.touch(0);
    switch (手指.phase) {
        case engine::TouchPhase::began:
            拖拽起点 = 主相机->screen_to_world(手指.position);
            正在拖拽 = !检测是否点击UI();
            break;
        case engine::TouchPhase::moved:
            if (正在拖拽) 拖拽到(手指.position);
            break;
        case engine::TouchPhase::ended:
        case engine::TouchPhase::canceled:
            正在拖拽 = false;
            break;
        case engine::TouchPhase::stationary:
            break;
    }
}

void 相机控制器::拖拽到(engine::Vec2 屏幕点) {
    const engine::Vec2 当前 = 主相机->screen_to_world(屏幕点);
    // Start minus current makes the map go with the pointer: from world x 4 to 3 at speed 2, the
    // camera moves 2 to the right.
    const engine::Vec2 差 = (拖拽起点 - 当前) * 拖拽速度;
    const engine::Vec2 p = 主相机->position();
    移动到(背景更宽 ? engine::Vec2{p.x + 差.x, p.y} : engine::Vec2{p.x, p.y + 差.y});
    // The camera has moved, so the same screen point now lies elsewhere in the world. With the old
    // start, the next step would count that movement as dragging.
    拖拽起点 = 主相机->screen_to_world(屏幕点);
}
