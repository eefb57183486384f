#include "run/map_tap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "run/camera_controller.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/node_info.h"
#include "run/run_controller.h"
#include "shell/ui_manager.h"

地图点击::地图点击(engine::Widget* 信息框, engine::Text* 信息文字)
    : Node("地图点击"),
      信息框_(信息框),
      信息文字_(信息文字),
      信息框下方_(信息框 ? 信息框->anchored_position() : engine::Vec2{}) {}

namespace {

constexpr float 顶栏之下 = 190;  // UI units from the screen's top: the top bar is 170 high

}  // namespace

节点类* 地图点击::节点于(engine::Vec2 屏幕点) {
    auto* 相机 = engine::Camera::main();
    auto* 管理器 = 地图管理器::Instance();
    if (!相机 || !管理器 || !管理器->当前场景 || !相机->pixel_rect().contains(屏幕点))
        return nullptr;
    const engine::Vec2 点 = 相机->screen_to_world(屏幕点);
    // Where nodes overlap, the first one found takes the tap.
    for (auto* 节点 : 管理器->当前场景->find_all_in_children<节点类>(false))
        if (节点->active_in_hierarchy() && 节点->world_bounds().contains(点)) return 节点;
    return nullptr;
}

bool 地图点击::可点击(engine::Vec2 屏幕点) {
    if (auto* 界面 = UI管理器::_instance(); 界面 && 界面->已打开面板) return false;
    auto* 事件 = engine::EventSystem::current();
    return !事件 || 事件->raycast_all(屏幕点).empty();
}

std::optional<engine::Vec2> 地图点击::节点点击位置(const std::string& 名称) {
    auto* 管理器 = 地图管理器::Instance();
    auto* 相机 = engine::Camera::main();
    if (!管理器 || !相机 || !管理器->当前场景 || !管理器->等待点击()) return std::nullopt;
    for (auto* 节点 : 管理器->当前场景->find_all_in_children<节点类>(false)) {
        if (节点->name() != 名称 || !节点->active_in_hierarchy()) continue;
        engine::Vec2 点 = 相机->world_to_screen(节点->world_position());
        if (!相机->pixel_rect().contains(点)) {
            if (auto* 控制 = 相机控制器::Instance()) 控制->移动到(节点->world_position());
            // The camera has moved, so the old point is stale. If the node is still out of view,
            // 节点于 rejects the point below.
            点 = 相机->world_to_screen(节点->world_position());
        }
        if (节点于(点) == 节点 && 可点击(点)) return 点;
        return std::nullopt;
    }
    return std::nullopt;
}

void 地图点击::update(float dt) {
    const auto& 输入 = engine::Input::current();
    // L opens the legend of the markers, as its button on the top bar does; Tab tells of
    // the piece's node and then of each neighbour in turn.
    if (auto* 界面 = UI管理器::_instance(); 界面 && !界面->已打开面板) {
        if (输入.key_pressed("l")) 界面->打开面板("图例面板");
        if (输入.key_pressed("tab")) 轮看下一个();
    }
    const bool 手指 = 输入.touch_count() > 0;
    const engine::Vec2 位置 = 手指 ? 输入.touch(0).position : 输入.pointer_position();
    const bool 按 = 手指 ? 输入.touch(0).phase == engine::TouchPhase::began : 输入.button_down();
    const bool 放 = 手指 ? 输入.touch(0).phase == engine::TouchPhase::ended : 输入.button_up();
    if (按) {
        按下_ = 可点击(位置);
        按下位置_ = 位置;
        按住_ = 0;
        长按了_ = false;
        隐藏信息();
    }
    if (!手指 && !输入.button_held() && !按下_) 看悬停(位置, dt);
    if (!按下_) return;
    const engine::Vec2 移动 = 位置 - 按下位置_;
    const float 阈值 = 手指 ? std::max(点击阈值, engine::EventSystem::finger_slop()) : 点击阈值;
    if (std::hypot(移动.x, 移动.y) > 阈值) 按下_ = false;
    if (!按下_) return;
    按住_ += dt;
    if (!长按了_ && 按住_ >= 长按秒) {
        // A long press tells about the node; its release is no tap.
        if (const 节点类* 节点 = 节点于(按下位置_)) 显示信息(*节点);
        长按了_ = true;
    }
    if (!放) return;
    按下_ = false;
    if (长按了_) return;
    if (auto* 节点 = 节点于(按下位置_); 节点 && 可点击(位置)) 节点->点击();
}

void 地图点击::轮看下一个() {
    const auto* 管理器 = 地图管理器::Instance();
    if (!管理器 || !管理器->当前节点) return;
    std::vector<const 节点类*> 可看{管理器->当前节点};
    for (const 节点类* 邻 : 管理器->当前节点->可前往节点组)
        if (邻 && 邻->active_in_hierarchy()) 可看.push_back(邻);
    const auto 位置 = std::ranges::find(可看, 所示节点_);
    显示信息(位置 == 可看.end() || 位置 + 1 == 可看.end() ? *可看.front() : **(位置 + 1));
}

void 地图点击::看悬停(engine::Vec2 位置, float dt) {
    const 节点类* 节点 = 可点击(位置) ? 节点于(位置) : nullptr;
    if (节点 != 悬停节点_) {
        悬停节点_ = 节点;
        悬停_ = 0;
        if (所示节点_ && 所示节点_ != 节点) 隐藏信息();
        return;
    }
    if (!节点 || 所示节点_ == 节点) return;
    悬停_ += dt;
    if (悬停_ >= 悬停秒) 显示信息(*节点);
}

void 地图点击::显示信息(const 节点类& 节点) {
    const auto* 管理器 = 地图管理器::Instance();
    if (!信息框_ || !信息文字_ || !管理器) return;
    信息文字_->set_text(节点所知(节点, 管理器->地图难度));
    // Above the option bar, or under the top bar when the node lies in the lower half, so
    // the box never covers the node it tells about.
    const auto* 相机 = engine::Camera::main();
    const bool 在下半 =
        相机 && 相机->world_to_screen(节点.world_position()).y < 相机->pixel_rect().center().y;
    const engine::Vec2 锚{0.5f, 在下半 ? 1.0f : 0.0f};
    信息框_->set_anchors(锚, 锚);
    信息框_->set_pivot(锚);
    信息框_->set_anchored_position(在下半 ? engine::Vec2{0, -顶栏之下} : 信息框下方_);
    信息框_->set_active(true);
    所示节点_ = &节点;
}

void 地图点击::隐藏信息() {
    if (信息框_) 信息框_->set_active(false);
    所示节点_ = nullptr;
}
