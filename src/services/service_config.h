#pragma once
// The outside services' settings: which gate the title uses, the ids the platforms and
// the ad network know the game by, and how the desktop stand-ins behave. They come from
// content/config.json, overridden key by key by config.json in the data folder, which may
// set only 登录方式 and the stand-ins' 模拟 section. None of these values is ever logged
// or shown.
#include <map>
#include <string>

namespace services {

enum class Gate { plain, platform_a, platform_b };
enum class ComplianceAnswer { pass, fail, cancel };

struct ServiceConfig {
    Gate gate = Gate::plain;

    std::string platform_a_client_id;
    std::string platform_a_client_token;
    std::string platform_b_game_id;

    std::string ad_app_id;
    std::string ad_placement_id;
    std::string ad_user_id;
    std::map<std::string, std::string> ad_vendor_extras;
    double ad_latitude = 0;
    double ad_longitude = 0;
    std::string ad_mediation_config;  // handed to the ad service unread

    // The stand-ins.
    ComplianceAnswer simulated_compliance = ComplianceAnswer::pass;
    bool simulated_android = false;
    float simulated_ad_seconds = 5;

    // Reads the shipped file and the data folder's override; a missing or broken file
    // leaves the defaults (and says so once, without the values).
    static ServiceConfig load();
};

}  // namespace services
