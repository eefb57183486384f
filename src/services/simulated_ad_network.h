#pragma once
// The desktop stand-in for the ad network. A "video" is a full-screen overlay
// "广告（模拟）" with a countdown and a close button; the reward is valid only when the
// countdown ran out before the close. Loads and rewards are reported from worker threads,
// as a real network does, so the main-loop queue is exercised for real.
#include <thread>
#include <vector>

#include "engine/node.h"
#include "services/ad_network.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

namespace services {

class SimulatedAdNetwork : public engine::Node, public AdNetwork {
  public:
    // `seconds` is how long a viewing must run before its reward is valid.
    explicit SimulatedAdNetwork(float seconds);
    ~SimulatedAdNetwork() override;

    void init(const AdNetworkConfig& config) override;
    void start(std::function<void(bool, const std::string&)> done) override;
    bool ready() const override { return started_; }
    void load_rewarded(const RewardedRequest& request,
                       std::function<void(std::shared_ptr<RewardedVideo>)> loaded,
                       std::function<void(int, const std::string&)> failed) override;
    void show(std::shared_ptr<RewardedVideo> video, RewardedListener first, RewardedListener again,
              RepeatController repeat) override;
    void release(RewardedVideo& video) override;

    bool showing() const { return overlay_ != nullptr; }
    // What the overlay's buttons do (tests and the bot press them as a player would).
    void close_pressed();
    void again_pressed();

  protected:
    void update(float dt) override;

  private:
    void open_overlay();
    void close_overlay();
    void refresh_overlay();
    // Runs on a worker thread, as the network's own callbacks do.
    void from_worker(std::function<void()> call);

    float seconds_;
    bool started_ = false;
    int next_id_ = 1;
    int repeat_count_ = 0;
    bool playing_again_ = false;
    float remaining_ = 0;
    RewardedListener first_, again_;
    RepeatController repeat_;
    engine::Widget* overlay_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Widget* again_button_ = nullptr;
    engine::Text* again_label_ = nullptr;
    std::vector<std::jthread> workers_;
};

}  // namespace services
