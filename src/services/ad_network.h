#pragma once
// What the game asks of an advertising network with mediation: start it once, load a
// rewarded video, show it with listeners, release it. The listeners may be called on any
// thread; callers hand their work to the main loop themselves.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace services {

struct AdNetworkConfig {
    std::string app_id;
    std::string app_name;
    bool use_mediation = true;
    bool debug = true;
    std::string mediation_config;  // passed through unread
    bool allow_phone_state = false;
    bool allow_location = false;
    double latitude = 0;
    double longitude = 0;
    int age_group = 0;
    bool paid = false;
    int title_bar_theme = 0;
    std::string keywords;
};

struct RewardedRequest {
    std::string placement_id;
    std::string user_id;
    int orientation = 0;  // vertical
    std::string reward_name;
    int reward_amount = 0;
    std::string media_extra;
    std::map<std::string, std::string> vendor_extras;
    std::string scenario_id;
    bool bid_notify = true;
    bool surface_view = false;
};

// A loaded rewarded video; the network knows what it is.
struct RewardedVideo {
    int id = 0;
};

struct RewardedListener {
    std::function<void()> shown, clicked, skipped, completed, closed;
    std::function<void(int code, const std::string& message)> error;
    std::function<void(bool valid, int reward_type, const std::string& extra)> reward;
};

// The answer to "may the player watch once more?": whether to offer it, and what it says
// the second viewing pays.
struct RepeatOffer {
    bool allowed = false;
    std::string reward_name;
    std::string reward_amount;
};
using RepeatController = std::function<RepeatOffer(int next_count)>;

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void init(const AdNetworkConfig& config) = 0;
    virtual void start(std::function<void(bool ok, const std::string& message)> done) = 0;
    virtual bool ready() const = 0;
    virtual void load_rewarded(
        const RewardedRequest& request, std::function<void(std::shared_ptr<RewardedVideo>)> loaded,
        std::function<void(int code, const std::string& message)> failed) = 0;
    // `again` serves a second viewing offered right after the first; `repeat` is asked,
    // with the next repeat count, whether to offer it.
    virtual void show(std::shared_ptr<RewardedVideo> video, RewardedListener first,
                      RewardedListener again, RepeatController repeat) = 0;
    virtual void release(RewardedVideo& video) = 0;
};

}  // namespace services
