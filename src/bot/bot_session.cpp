#include "bot/bot_session.h"

#include "engine/log.h"
#include "player/player_state.h"

BotSession::BotSession(engine::App& app, std::uint64_t seed_)
    : hands(app), checker(app), seed(seed_) {}

void BotSession::act(const std::string& what, const StepBooking& booking,
                     const std::function<void()>& action) {
    ++steps;
    last_step = what;
    engine::log::info("bot step " + std::to_string(steps) + ": " + what);
    const 玩家数据* p = 玩家数据::Instance();
    const long long stones = p ? p->灵石 : 0;
    action();
    checker.after_step(booking);
    if (booking.sink && p && p == 玩家数据::Instance())
        report.spent(life, booking.sink, stones - p->灵石);
}
