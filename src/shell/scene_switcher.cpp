/*
 * Runs a scene change as one coroutine on a node that outlives scenes. 切换场景 checks the request and
 * starts 切换流程, which builds a canvas and its cover, waits out the fade-in, loads, then waits out
 * the fade-out. The running routine is itself the busy mark, so no flag has to be reset on the way
 * out.
 */
#include "shell/scene_switcher.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "shell/fade_cover.h"

namespace {
constexpr int 过渡层排序 = 1000;  // above every other canvas
}  // namespace

场景切换管理器::场景切换管理器(std::string 黑屏预制体)
    : Node("场景切换管理器"), 黑屏预制体(std::move(黑屏预制体)) {}

void 场景切换管理器::awake() {
    if (!claim_instance_or_destroy()) return;
    keep_across_scenes();
}

void 场景切换管理器::on_destroy() {
    release_instance();
}

void 场景切换管理器::切换场景(int 场景ID) {
    auto* app = engine::App::current();
    if (!app || 场景ID < 0 || 场景ID >= app->scenes().count()) {
        engine::log::error("无效的场景ID: " + std::to_string(场景ID));
        return;
    }
    if (切换中()) {
        engine::log::warning("场景切换进行中，已忽略切换到场景" + std::to_string(场景ID) +
                             "的请求");
        return;
    }
    start_routine(切换流程(场景ID));
}

// Every exit of 切换流程 after the layer is made comes through here. Nulling the pointers makes a
// second call do nothing.
void 场景切换管理器::CleanupResources() {
    if (当前过渡动画_) 当前过渡动画_->destroy();
    if (过渡层_) 过渡层_->destroy();
    当前过渡动画_ = nullptr;
    动画控制_ = nullptr;
    过渡层_ = nullptr;
}

engine::Routine 场景切换管理器::切换流程(int 场景ID) {
    if (黑屏预制体.empty()) {
        engine::log::error("请在场景切换管理器中赋值黑屏预制体！");
        co_return;
    }
    auto& app = *engine::App::current();
    // The layer lives beside the switcher, so the scene load leaves it alone.
    过渡层_ = &app.kept_root().add_child<engine::Canvas>("过渡动画专用Canvas");
    过渡层_->set_sort_order(过渡层排序);
    try {
        当前过渡动画_ = &engine::Layouts::instantiate(黑屏预制体, *过渡层_);
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        CleanupResources();
        co_return;
    }
    当前过渡动画_->set_name("当前过渡动画");
    动画控制_ = 当前过渡动画_->find_in_children<动画控制脚本>();
    if (!动画控制_) {
        engine::log::error("黑屏预制体上未找到动画控制脚本！");
        CleanupResources();
        co_return;
    }
    // The load starts only after this wait, so the old scene stays until the fade-in time is over.
    co_await engine::wait_seconds(动画控制_->fadeInDuration);

    auto 加载 = app.scenes().load_async(场景ID);
    // A null load handle counts as finished; otherwise the wait would never end and the cover
    // would stay up.
    auto 已加载 = [加载] { return !加载 || 加载->done; };
    co_await engine::wait_until(已加载);

    动画控制_->淡出();
    co_await engine::wait_seconds(动画控制_->fadeOutDuration);
    CleanupResources();
}
