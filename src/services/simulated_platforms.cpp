/*
 * Imitates both platforms with a configured compliance answer and, for platform A, an account kept
 * in a JSON file. Platform A posts its answers to later_, which update() drains, so callers get
 * them after their own call has returned. Platform B has no queue and answers straight from the
 * window's callback. Sign-in, lookup and sign-out share nothing but the account file.
 */
#include "services/simulated_platforms.h"

#include <random>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/paths.h"
#include "services/compliance_modal.h"

namespace services {
namespace {

// The first three codes go to platform A's compliance callback, the last two to platform B's
// failure listener.
constexpr int compliance_passed = 500;
constexpr int compliance_refused = 1000;
constexpr int compliance_cancelled = 9002;
constexpr int check_failed = 2001;
constexpr int check_cancelled = 2003;

const char* outcome_text(ComplianceAnswer answer) {
    switch (answer) {
        case ComplianceAnswer::pass:
            return "模拟结果：认证通过";
        case ComplianceAnswer::fail:
            return "模拟结果：认证未通过";
        case ComplianceAnswer::cancel:
            return "模拟结果：取消认证";
    }
    return "";
}

// Joins four 32-bit random numbers as eight hex digits each, 32 characters in all. Zero padding
// keeps the length fixed: 255 becomes 000000ff. The ninth byte of `part` holds the terminator.
std::string random_id() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", device());
        id += part;
    }
    return id;
}

std::optional<PlatformAccount> read_account() {
    auto parsed = engine::json::load_file(SimulatedAccountPlatform::account_file());
    if (!parsed.value || !parsed.value->is_object()) return std::nullopt;
    const auto& j = *parsed.value;
    PlatformAccount account{j.value("union_id", std::string()), j.value("open_id", std::string()),
                            j.value("name", std::string())};
    // An account without a union_id counts as none, so the next sign-in writes a new one over it.
    if (account.union_id.empty()) return std::nullopt;
    return account;
}

// Stored at once, so later lookups and sign-ins find the same ids.
PlatformAccount make_account() {
    PlatformAccount account{random_id(), random_id(), "本地道友"};
    engine::json::Json j{
        {"union_id", account.union_id}, {"open_id", account.open_id}, {"name", account.name}};
    engine::files::write_text(SimulatedAccountPlatform::account_file(), j.dump());
    return account;
}

}  // namespace

SimulatedAccountPlatform::SimulatedAccountPlatform(ComplianceAnswer answer)
    : Node("模拟平台A"), answer_(answer) {}

std::string SimulatedAccountPlatform::account_file() {
    return engine::paths::join(engine::paths::persistent_data(), "platform_a_account.json");
}

void SimulatedAccountPlatform::update(float) {
    later_.drain();
}

void SimulatedAccountPlatform::init(const AccountPlatformOptions&) {}

void SimulatedAccountPlatform::set_compliance_callback(ComplianceCallback callback) {
    compliance_ = std::move(callback);
}

// The file is read when the queue drains, not now, so a sign_out() made in between leads to an
// empty answer.
void SimulatedAccountPlatform::current_account(AccountAnswer answer) {
    later_.post([answer] { answer(read_account(), {}); });
}

// Always succeeds: it reuses the stored account, or makes one if there is none.
void SimulatedAccountPlatform::sign_in(const std::vector<std::string>&, SignInAnswer answer) {
    later_.post([answer] {
        auto account = read_account();
        answer(SignInOutcome::success, account ? account : make_account(), {});
    });
}

void SimulatedAccountPlatform::start_compliance_check(const std::string&) {
    const ComplianceAnswer answer = answer_;
    show_compliance_modal(outcome_text(answer), [this, answer] {
        const int code = answer == ComplianceAnswer::pass   ? compliance_passed
                         : answer == ComplianceAnswer::fail ? compliance_refused
                                                            : compliance_cancelled;
        // Posted even though the click is already on the main loop, so the callback runs from a
        // drain and not inside the button's handler. compliance_ is looked up at that point, so a
        // callback replaced meanwhile gets the result.
        later_.post([this, code] {
            if (compliance_) compliance_(code, {});
        });
    });
}

// Deleting the file forgets the ids, so signing in again creates a different account.
void SimulatedAccountPlatform::sign_out() {
    engine::files::remove(account_file());
}

SimulatedCompliancePlatform::SimulatedCompliancePlatform(ComplianceAnswer answer, bool android)
    : Node("模拟平台B"), answer_(answer), android_(android) {}

// A pass reports the fixed user "local"; a cancel gives 2003 and a failure 2001, both with the
// window's text as the message. If the window cannot be made, the listener is called before this
// returns.
void SimulatedCompliancePlatform::init_check(const std::string&, int, Listener listener) {
    const ComplianceAnswer answer = answer_;
    show_compliance_modal(outcome_text(answer), [answer, listener] {
        if (answer == ComplianceAnswer::pass)
            listener.success(ComplianceUser{"local"});
        else
            listener.failure(answer == ComplianceAnswer::cancel ? check_cancelled : check_failed,
                             outcome_text(answer));
    });
}

}  // namespace services
