#pragma once
// What the game asks of game platform B: its anti-addiction compliance check. The
// listener is told once, from the platform.
#include <functional>
#include <optional>
#include <string>

namespace services {

struct ComplianceUser {
    std::string user_id;
};

class CompliancePlatform {
  public:
    struct Listener {
        // A success may come without a user record (which counts as a failure).
        std::function<void(std::optional<ComplianceUser> user)> success;
        std::function<void(int code, const std::string& message)> failure;
    };

    virtual ~CompliancePlatform() = default;

    virtual void set_debug(bool on) = 0;
    virtual bool activity_available() const = 0;
    virtual bool android() const = 0;
    // Throws std::runtime_error when the check cannot be started.
    virtual void init_check(const std::string& game_id, int orientation, Listener listener) = 0;
};

}  // namespace services
