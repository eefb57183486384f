#include "bot/bot.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "bot/bot_session.h"
#include "bot/home_routine.h"
#include "bot/realm_routine.h"
#include "data/static_tools.h"
#include "engine/files.h"
#include "player/ledger.h"
#include "player/player_state.h"

namespace {

struct LifeTally {
    int runs = 0, evacuated = 0, fights = 0, wins = 0;
};

// Reads the live player, so play calls it before reincarnating; without a player the fields fall
// back to "?" and 0.
std::string life_line(int life, const LifeTally& t) {
    const 玩家数据* p = 玩家数据::Instance();
    char line[256];
    std::snprintf(line, sizeof line,
                  "第%d世: %d 局, 撤离 %d, 战斗 %d 胜 %d, %s, 灵石 %d, 寿命 %d/%d", life, t.runs,
                  t.evacuated, t.fights, t.wins, p ? 静态工具::境界名称(p->等级).c_str() : "?",
                  p ? p->灵石 : 0, p ? p->已用寿命 : 0, p ? p->寿命 : 0);
    return line;
}

}  // namespace

void Bot::say(const std::string& line) {
    output_ += line + "\n";
    std::printf("%s\n", line.c_str());
    // Flushed per line so that progress shows at once even when stdout is a pipe or a file.
    std::fflush(stdout);
}

double Bot::run_game_seconds() const {
    double sum = 0;
    for (const RunTime& t : run_times_)
        sum += t.game;
    return sum;
}

double Bot::run_real_seconds() const {
    double sum = 0;
    for (const RunTime& t : run_times_)
        sum += t.real;
    return sum;
}

int Bot::play() {
    output_.clear();
    run_times_.clear();
    BotSession s(app_, options_.seed);
    s.newcomer = options_.newcomer;
    HomeRoutine home(s);
    RealmRoutine realm(s);
    int& life = s.life;
    LifeTally tally;
    int highest = 0;
    // After the home's work: the life's level and any big realm it reached on this run.
    auto note_realm = [&] {
        const 玩家数据* p = 玩家数据::Instance();
        if (!p) return;
        s.report.level_after(life, tally.runs, p->等级);
        for (int r = std::max(highest, 1) + 1; r <= p->境界; ++r)
            s.report.reached(life, r, tally.runs);
        highest = std::max(highest, p->境界);
    };
    // What the ledger had booked under each use when the life began: the life's spending
    // by sink is the fall since.
    std::array<long long, 账目数> booked_at_birth{};
    auto booked = [] {
        std::array<long long, 账目数> sums{};
        if (const 玩家数据* p = 玩家数据::Instance())
            for (std::size_t i = 0; i < 账目数; ++i)
                sums[i] = p->总账.累计灵石(static_cast<账目>(i));
        return sums;
    };
    auto end_life = [&] {
        say(life_line(life, tally));
        const auto now = booked();
        for (std::size_t i = 0; i < 账目数; ++i) {
            s.report.spent(life, std::string(账目名称(static_cast<账目>(i))),
                           booked_at_birth[i] - now[i]);
            s.report.earned(life, now[i] - booked_at_birth[i]);
        }
        s.report.life_ended(life, 玩家数据::Instance() ? 玩家数据::Instance()->灵石 : 0);
    };
    try {
        home.enter_game();
        booked_at_birth = booked();
        highest = 玩家数据::Instance() ? 玩家数据::Instance()->境界 : 1;
        for (int run = 0; run < options_.runs; ++run) {
            home.prepare();
            note_realm();
            if (!home.years_left()) {
                end_life();
                home.reincarnate();
                booked_at_birth = booked();
                ++life;
                tally = {};
                highest = 玩家数据::Instance()->境界;
                home.prepare();
                note_realm();
            }
            const double game_start = s.hands.game_seconds();
            const auto real_start = std::chrono::steady_clock::now();
            home.enter_realm();
            const RunRecord record = realm.play(*home.realm, home.difficulty, home.searching);
            run_times_.push_back(
                {s.hands.game_seconds() - game_start,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start)
                     .count()});
            s.report.add_run(life, record);
            ++tally.runs;
            tally.evacuated += record.evacuation.empty() ? 0 : 1;
            tally.fights += record.fights;
            tally.wins += record.wins;
        }
        home.prepare();
        note_realm();
    } catch (const BotStopped& e) {
        // The stop has booked the run under way and saved: nothing more to play or check.
        say("bot stopped after " + std::to_string(s.report.runs()) + " runs: " + e.what());
        return 0;
    } catch (const BotStuck& e) {
        say("bot stuck: seed " + std::to_string(options_.seed) + ", step " +
            std::to_string(s.steps) + " (" + s.last_step + "): " + e.what() + "\n" +
            s.checker.dump());
        return 3;
    } catch (const InvariantBroken& e) {
        say("invariant broken: seed " + std::to_string(options_.seed) + ", step " +
            std::to_string(s.steps) + " (" + s.last_step + "): " + e.what());
        return 4;
    }
    end_life();
    say("bot: " + std::to_string(s.report.runs()) + " runs, " +
        std::to_string(s.report.evacuations()) + " evacuated, " + std::to_string(s.steps) +
        " steps, every invariant held (seed " + std::to_string(options_.seed) + ")");
    if (options_.balance) {
        say(s.report.table());
        const std::string csv = options_.report_base + ".csv";
        const std::string svg = options_.report_base + ".svg";
        const std::string arc = options_.report_base + "_arc.svg";
        if (!engine::files::write_text(csv, s.report.csv()) ||
            !engine::files::write_text(svg, s.report.svg()) ||
            !engine::files::write_text(arc, s.report.arc_svg())) {
            say("cannot write " + csv + ", " + svg + " or " + arc);
            return 1;
        }
        say("written " + csv + ", " + svg + " and " + arc);
    }
    return 0;
}
