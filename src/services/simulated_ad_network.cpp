/*
 * Plays a pretend rewarded video as an overlay with a countdown. show() stores the listeners and
 * opens the overlay, update() runs the clock, and the two buttons end the viewing or start
 * another. playing_again_ decides whether first_ or again_ hears about the current viewing. Start,
 * load, reward, close and error reports come from worker threads, while shown, completed and
 * skipped are called directly.
 */
#include "services/simulated_ad_network.h"

#include <cmath>

#include "engine/app.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace services {
namespace {

const char* const overlay_layout = "ui/services/simulated_ad.json";

}  // namespace

// A negative duration counts as 0, which makes the reward valid as soon as the overlay opens.
SimulatedAdNetwork::SimulatedAdNetwork(float seconds)
    : Node("模拟广告服务"), seconds_(std::max(seconds, 0.0f)) {}

// The workers are joined before the listeners they call go away.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    workers_.clear();
}

// Each call gets its own jthread, which joins when it is removed from workers_. The vector has no
// lock, so call this from the main loop only.
void SimulatedAdNetwork::from_worker(std::function<void()> call) {
    workers_.emplace_back([call = std::move(call)] { call(); });
}

void SimulatedAdNetwork::init(const AdNetworkConfig&) {}

void SimulatedAdNetwork::start(std::function<void(bool, const std::string&)> done) {
    // Set before the callback is sent, so ready() is already true when `done` runs and a load need
    // not wait for it.
    started_ = true;
    if (done) from_worker([done] { done(true, "模拟广告服务已启动"); });
}

void SimulatedAdNetwork::load_rewarded(const RewardedRequest&,
                                       std::function<void(std::shared_ptr<RewardedVideo>)> loaded,
                                       std::function<void(int, const std::string&)> failed) {
    if (!started_) {
        if (failed) from_worker([failed] { failed(-1, "广告服务尚未启动"); });
        return;
    }
    auto video = std::make_shared<RewardedVideo>(RewardedVideo{next_id_++});
    if (loaded) from_worker([loaded, video] { loaded(video); });
}

void SimulatedAdNetwork::show(std::shared_ptr<RewardedVideo>, RewardedListener first,
                              RewardedListener again, RepeatController repeat) {
    // A show during another one is dropped and its listeners are never called.
    if (showing()) return;
    first_ = std::move(first);
    again_ = std::move(again);
    repeat_ = std::move(repeat);
    playing_again_ = false;
    repeat_count_ = 0;
    open_overlay();
}

void SimulatedAdNetwork::release(RewardedVideo&) {}

void SimulatedAdNetwork::open_overlay() {
    auto* app = engine::App::current();
    if (!app) return;
    try {
        overlay_ = &engine::Layouts::instantiate(overlay_layout, app->kept_root());
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        // The listener is copied into the thread, so a later show() can replace first_ without
        // harm.
        if (first_.error) from_worker([error = first_.error] { error(-2, "广告画面无法显示"); });
        return;
    }
    countdown_ = overlay_->bind<engine::Text>("广告倒计时");
    again_button_ = overlay_->bind<engine::Widget>("再看一次按钮");
    again_label_ = overlay_->bind<engine::Text>("再看一次按钮文字");
    overlay_->bind<engine::Button>("关闭广告按钮")->on_click.add_listener([this] {
        close_pressed();
    });
    overlay_->bind<engine::Button>("再看一次按钮")->on_click.add_listener([this] {
        again_pressed();
    });
    remaining_ = seconds_;
    if (first_.shown) first_.shown();
    refresh_overlay();
}

void SimulatedAdNetwork::close_overlay() {
    if (!overlay_) return;
    // The button whose click closed the overlay is still on the stack: free it after the frame.
    overlay_->set_active(false);
    overlay_->destroy();
    overlay_ = nullptr;
    countdown_ = nullptr;
    again_button_ = nullptr;
    again_label_ = nullptr;
}

void SimulatedAdNetwork::refresh_overlay() {
    if (!overlay_) return;
    const bool done = remaining_ <= 0;
    // Rounded up, so 4.2 seconds left reads 5 and the text never shows 0.
    countdown_->set_text(
        done ? std::string("奖励已可领取")
             : engine::format("{0}秒后可获得奖励", static_cast<int>(std::ceil(remaining_))));
    // The controller is asked only after a finished first viewing, with count 1. During the second
    // viewing the offer stays empty, which hides the button.
    const RepeatOffer offer =
        done && !playing_again_ && repeat_ ? repeat_(repeat_count_ + 1) : RepeatOffer{};
    again_button_->set_active(offer.allowed);
    if (offer.allowed)
        again_label_->set_text("再看一次 得" + offer.reward_amount + offer.reward_name);
}

void SimulatedAdNetwork::update(float dt) {
    // Finished callbacks leave their threads to be joined; a few at a time is plenty.
    if (workers_.size() > 8) workers_.clear();
    // Stopping at zero keeps `completed` from firing again on later frames.
    if (!overlay_ || remaining_ <= 0) return;
    remaining_ -= dt;
    if (remaining_ <= 0) {
        const auto& listener = playing_again_ ? again_ : first_;
        if (listener.completed) listener.completed();
    }
    refresh_overlay();
}

// Closing early calls `skipped` and still sends a reward report, marked invalid. `closed` comes
// from the first listener even after a second viewing, and follows the reward on the same thread.
void SimulatedAdNetwork::close_pressed() {
    if (!overlay_) return;
    const bool valid = remaining_ <= 0;
    // Copied because a listener called below may start a new show, which overwrites the members.
    const RewardedListener listener = playing_again_ ? again_ : first_;
    const RewardedListener first = first_;
    // Closed before any listener runs, since show() refuses while the overlay is set.
    close_overlay();
    if (!valid && listener.skipped) listener.skipped();
    from_worker([listener, first, valid] {
        if (listener.reward) listener.reward(valid, 0, valid ? "" : "未看完");
        if (first.closed) first.closed();
    });
}

void SimulatedAdNetwork::again_pressed() {
    if (!overlay_ || remaining_ > 0) return;
    // The first viewing is complete: its reward arrives, then the second viewing starts.
    if (!playing_again_ && first_.reward)
        from_worker([reward = first_.reward] { reward(true, 0, ""); });
    // Set after the reward check above, so the first reward is sent once. Closing the second
    // viewing early then affects only the report to again_.
    playing_again_ = true;
    ++repeat_count_;
    remaining_ = seconds_;
    if (again_.shown) again_.shown();
    refresh_overlay();
}

}  // namespace services
