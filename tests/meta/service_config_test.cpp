// The services' settings: the shipped file, and what the data folder's file may change.
#include "services/service_config.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace {

TEST(ServiceConfig, TheDataFoldersFileSetsTheGateAndTheStandInsButNoIdOrToken) {
    const std::string file = engine::paths::join(engine::paths::persistent_data(), "config.json");
    ASSERT_TRUE(engine::files::write_text(file, R"({
        "登录方式": "平台A",
        "平台A": {"clientId": "someone-else", "clientToken": "stolen"},
        "广告": {"应用ID": "elsewhere"},
        "模拟": {"实名认证": "失败"}
    })"));
    engine::log::Capture log;
    const services::ServiceConfig config = services::ServiceConfig::load();
    engine::files::remove(file);
    EXPECT_EQ(config.gate, services::Gate::platform_a);
    EXPECT_EQ(config.simulated_compliance, services::ComplianceAnswer::fail);
    EXPECT_EQ(config.platform_a_client_id, "desktop-client");
    EXPECT_EQ(config.platform_a_client_token, "desktop-token");
    EXPECT_EQ(config.ad_app_id, "desktop-app");
    EXPECT_EQ(
        log.texts(engine::log::Level::warning),
        (std::vector<std::string>{"数据文件夹的服务配置只能改登录方式与模拟项，已忽略: 平台A",
                                  "数据文件夹的服务配置只能改登录方式与模拟项，已忽略: 广告"}));
}

}  // namespace
