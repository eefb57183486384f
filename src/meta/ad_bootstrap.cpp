/*
 * Runs the rewarded-video service as a node kept across scenes. Callbacks from the network put
 * their work on a queue, and update drains that queue on the main loop. A loaded video lands in
 * rewardAd and is shown with two listeners, one for the first viewing and one for the repeat. The
 * reward listener looks the service up when its queued work runs and pays by the reward number the
 * service holds at that moment. awake has to come before start, because it creates the network
 * node.
 */
#include "meta/ad_bootstrap.h"

#include "engine/log.h"
#include "meta/ad_rewards.h"
#include "services/main_thread_queue.h"
#include "services/service_config.h"
#include "services/simulated_ad_network.h"
#include "shell/ui_manager.h"

namespace {

const char* const 完整观看 = "已经完整观看广告";
const char* const 奖励无效 = "奖励无效，可能未完整观看广告";

}  // namespace

std::thread::id Example::MainThreadId;
int Example::MNowPlayAgainCount = 0;
int Example::MNextPlayAgainCount = 0;
bool Example::useMediation = true;

Example::Example(services::ServiceConfig 配置)
    : Node("Example"),
      配置_(std::move(配置)),
      queue_(std::make_shared<services::MainThreadQueue>()) {}

void Example::awake() {
    if (!claim_instance_or_destroy()) return;
    keep_across_scenes();
    MainThreadId = std::this_thread::get_id();
    network_ = &add_child<services::SimulatedAdNetwork>(配置_.simulated_ad_seconds);
}

void Example::on_destroy() {
    release_instance();
}

void Example::RunOnMainThread(std::function<void()> action) {
    queue_->run_on_main_thread(std::move(action));
}

void Example::update(float) {
    queue_->drain();
}

services::AdNetworkConfig Example::GetMediationConfig() const {
    const auto& 配置 = 配置_;
    services::AdNetworkConfig c;
    c.app_id = 配置.ad_app_id;
    c.app_name = "玄溟行记";
    c.use_mediation = useMediation;
    c.mediation_config = 配置.ad_mediation_config;
    c.latitude = 配置.ad_latitude;
    c.longitude = 配置.ad_longitude;
    return c;
}

// Callbacks hold the queue, not the service, so one that arrives after the service is
// gone finds no service when it runs and does nothing.
void Example::start() {
    // An instance that failed the claim left awake before network_ was set, so going on would use
    // a null pointer.
    if (!is_live_instance()) return;
    network_->init(GetMediationConfig());
    auto 队列 = queue_;
    network_->start([队列](bool 成功, const std::string& 信息) {
        队列->run_on_main_thread([成功, 信息] {
            // The state is asked for when the queued work runs, not when the callback arrived. The
            // instance is tested first, because it may be gone by then.
            const bool 就绪 = Instance() && Instance()->network_->ready();
            engine::log::info("广告服务启动" + std::string(成功 ? "成功" : "失败") + ": " + 信息 +
                              (就绪 ? "，已就绪" : "，未就绪"));
        });
    });
}

void Example::LoadReward() {
    // The held video is released before the new request, so until one arrives rewardAd is empty
    // and ShowReward just shows the loading message.
    DisposeAds();
    const auto& 配置 = 配置_;
    services::RewardedRequest 请求;
    请求.placement_id = 配置.ad_placement_id;
    请求.user_id = 配置.ad_user_id;
    请求.reward_name = "灵石";
    请求.reward_amount = 500;
    请求.media_extra = "media_extra";
    请求.vendor_extras = 配置.ad_vendor_extras;
    请求.scenario_id = "reward-m-scenarioId";
    auto 队列 = queue_;
    network_->load_rewarded(
        请求,
        [队列](std::shared_ptr<services::RewardedVideo> 视频) {
            队列->run_on_main_thread([视频] {
                // The captured shared pointer keeps the video alive while it waits in the queue.
                if (Example* 服务 = Instance()) 服务->rewardAd = 视频;
            });
        },
        [队列](int 代码, const std::string& 信息) {
            队列->run_on_main_thread([代码, 信息] {
                engine::log::warning("激励视频加载失败(" + std::to_string(代码) + "): " + 信息);
            });
        });
}

void Example::ShowReward() {
    if (!rewardAd) {
        if (auto* 管理器 = UI管理器::_instance()) 管理器->消息提示("正在加载广告请稍后再试");
        return;
    }
    // The second viewing is always offered, described as coins by its count.
    network_->show(rewardAd, 观看监听(false), 观看监听(true), [](int 次数) {
        // The network's count is remembered and also worded into the offer: a count of 2 gives
        // "2个".
        MNextPlayAgainCount = 次数;
        return services::RepeatOffer{true, "金币", std::to_string(次数) + "个"};
    });
}

void Example::DisposeAds() {
    if (!rewardAd) return;
    // The network gets the video back before the reference is dropped. With no video held the
    // method returns early, so repeated calls do nothing.
    network_->release(*rewardAd);
    rewardAd.reset();
}

services::RewardedListener Example::观看监听(bool 再看) {
    auto 队列 = queue_;
    services::RewardedListener 监听;
    auto 换下一个 = [队列] {
        队列->run_on_main_thread([] {
            Example* 服务 = Instance();
            if (!服务) return;
            服务->DisposeAds();
            服务->LoadReward();
        });
    };
    // Just the first viewing reacts to closing or an error by fetching another video; the repeat
    // listener leaves both handlers unset.
    if (!再看) {
        监听.closed = 换下一个;
        监听.error = [换下一个](int, const std::string&) { 换下一个(); };
    }
    监听.reward = [队列, 再看](bool 有效, int, const std::string&) {
        队列->run_on_main_thread([有效, 再看] {
            Example* 服务 = Instance();
            if (!服务) return;
            // The outcome text is set for both results, while a viewing reported as not valid
            // stops at the next line and pays nothing.
            服务->information = 有效 ? 完整观看 : 奖励无效;
            if (!有效) return;
            if (再看) {
                ++MNowPlayAgainCount;
                广告奖励发放::发放再看奖励(服务->奖励编号数);
            } else {
                广告奖励发放::发放固定奖励(服务->奖励编号数);
                服务->LoadReward();
            }
        });
    };
    return 监听;
}
