/*
 * Counts, names and logs a step before running it, then checks the invariants; an action that
 * throws skips the check.
 */
#include "bot/bot_session.h"

#include "engine/log.h"

BotSession::BotSession(engine::App& app, std::uint64_t seed_)
    : hands(app), checker(app), seed(seed_) {}

void BotSession::act(const std::string& what, const StepBooking& booking,
                     const std::function<void()>& action) {
    ++steps;
    last_step = what;
    engine::log::info("bot step " + std::to_string(steps) + ": " + what);
    action();
    checker.after_step(booking);
}
