#pragma once
// The ad service of the whole process (`Example`): it starts the ad network once, keeps
// the one loaded rewarded video, and brings the network's callbacks, which arrive on its
// own threads, onto the main loop before they touch the game.
#include <memory>
#include <string>
#include <thread>

#include "engine/node.h"
#include "engine/single_instance.h"
#include "services/ad_network.h"
#include "services/service_config.h"

namespace services {
class MainThreadQueue;
class SimulatedAdNetwork;
}  // namespace services

class Example : public engine::Node, public engine::SingleInstance<Example> {
  public:
    // The services' settings are read from the config files unless given (tests).
    explicit Example(services::ServiceConfig 配置 = services::ServiceConfig::load());

    static Example* Instance() { return live_instance(); }
    static std::thread::id MainThreadId;
    static int MNowPlayAgainCount;
    static int MNextPlayAgainCount;
    static bool useMediation;

    std::string information;  // the result of the last viewing
    int 奖励编号数 = 0;       // the reward of the viewing in progress
    std::shared_ptr<services::RewardedVideo> rewardAd;

    void RunOnMainThread(std::function<void()> action);
    void LoadReward();
    void ShowReward();
    void DisposeAds();
    services::AdNetworkConfig GetMediationConfig() const;

    // The desktop stand-in behind the service (its overlay's buttons).
    services::SimulatedAdNetwork* network() const { return network_; }

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void on_destroy() override;

  private:
    services::RewardedListener 观看监听(bool 再看);

    services::ServiceConfig 配置_;
    std::shared_ptr<services::MainThreadQueue> queue_;
    services::SimulatedAdNetwork* network_ = nullptr;
};
