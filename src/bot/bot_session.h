#pragma once
// What every part of the bot shares while it plays: its hands on the game, the invariant
// checker, the tally, the seed, the life under way and the count of steps taken.
#include <cstdint>
#include <functional>
#include <string>

#include "bot/balance_report.h"
#include "bot/bot_hands.h"
#include "bot/invariant_checker.h"

namespace engine {
class App;
}

class BotSession {
  public:
    BotSession(engine::App& app, std::uint64_t seed);

    // One step of play: the action, then every invariant (booked as said).
    void act(const std::string& what, const StepBooking& booking,
             const std::function<void()>& action);
    void act(const std::string& what, const std::function<void()>& action) {
        act(what, {}, action);
    }

    BotHands hands;
    InvariantChecker checker;
    BalanceReport report;
    std::uint64_t seed;
    long steps = 0;
    int life = 1;  // the life under way, counted from 1
    // Plays only what the first life's guide teaches: the starter tablet bought, learned
    // and equipped, 青岚山谷 on 试炼, searching, dragging, fighting without pills, the
    // evacuation, selling; no events, probes, indoor areas, passages or key routes.
    bool newcomer = false;
    std::string last_step;  // what the step under way does
};
