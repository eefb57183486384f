#pragma once
// What the game asks of game platform A: its account service and its anti-addiction
// compliance module. Every answer arrives later on the main loop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct PlatformAccount {
    std::string union_id;
    std::string open_id;
    std::string name;
};

struct AccountPlatformOptions {
    std::string client_id;
    std::string client_token;
    bool switch_account_button = false;
    bool report_age_range = true;
};

enum class SignInOutcome { success, cancelled, failed };

class AccountPlatform {
  public:
    using AccountAnswer =
        std::function<void(std::optional<PlatformAccount> account, std::string error)>;
    using SignInAnswer = std::function<void(
        SignInOutcome outcome, std::optional<PlatformAccount> account, std::string error)>;
    // The compliance module's result: 500 passed; 1000, 1001, 9002 ended the session;
    // 1100, 1200 informational.
    using ComplianceCallback = std::function<void(int code, const std::string& message)>;

    virtual ~AccountPlatform() = default;

    virtual void init(const AccountPlatformOptions& options) = 0;
    virtual void set_compliance_callback(ComplianceCallback callback) = 0;
    // The account already signed in on this device; an empty answer when there is none.
    virtual void current_account(AccountAnswer answer) = 0;
    virtual void sign_in(const std::vector<std::string>& scopes, SignInAnswer answer) = 0;
    virtual void start_compliance_check(const std::string& union_id) = 0;
    virtual void sign_out() = 0;
};

}  // namespace services
