#pragma once
// The desktop stand-ins for the two game platforms. Platform A keeps an offline local
// account in the data folder (platform_a_account.json); both platforms' compliance checks
// show the "实名认证（本地模拟）" window and answer as the configuration says. Answers
// arrive on a later frame, on the main loop, as the real services' continuations do.
#include <string>

#include "engine/node.h"
#include "services/account_platform.h"
#include "services/compliance_platform.h"
#include "services/main_thread_queue.h"
#include "services/service_config.h"

namespace services {

class SimulatedAccountPlatform : public engine::Node, public AccountPlatform {
  public:
    explicit SimulatedAccountPlatform(ComplianceAnswer answer);

    void init(const AccountPlatformOptions& options) override;
    void set_compliance_callback(ComplianceCallback callback) override;
    void current_account(AccountAnswer answer) override;
    void sign_in(const std::vector<std::string>& scopes, SignInAnswer answer) override;
    void start_compliance_check(const std::string& union_id) override;
    void sign_out() override;

    static std::string account_file();

  protected:
    void update(float dt) override;

  private:
    ComplianceAnswer answer_;
    ComplianceCallback compliance_;
    MainThreadQueue later_;
};

class SimulatedCompliancePlatform : public engine::Node, public CompliancePlatform {
  public:
    SimulatedCompliancePlatform(ComplianceAnswer answer, bool android);

    void set_debug(bool) override {}
    bool activity_available() const override { return true; }
    bool android() const override { return android_; }
    void init_check(const std::string& game_id, int orientation, Listener listener) override;

  private:
    ComplianceAnswer answer_;
    bool android_;
};

}  // namespace services
