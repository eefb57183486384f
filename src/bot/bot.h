#pragma once
// The bot: plays realm runs one after another through the input path, carrying on across
// lives, and checks every invariant after each step. It prints a summary of each life; in
// balance mode it also prints the balance table and writes it as CSV and two SVG charts.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class App;
}

struct BotOptions {
    int runs = 1;
    std::uint64_t seed = 1;
    bool balance = false;
    bool newcomer = false;  // plays as a newcomer taught by the guide (BotSession::newcomer)
    std::string report_base = "balance";  // <base>.csv, <base>.svg and <base>_arc.svg
};

class Bot {
  public:
    Bot(engine::App& app, BotOptions options) : app_(app), options_(std::move(options)) {}

    // Plays; 0 when every run ended and every invariant held, else the reason is printed.
    int play();
    // What the last play printed.
    const std::string& output() const { return output_; }
    // Game and real seconds spent in the runs themselves (entering a realm to coming home),
    // each run's and in all.
    struct RunTime {
        double game = 0, real = 0;
    };
    const std::vector<RunTime>& run_times() const { return run_times_; }
    double run_game_seconds() const;
    double run_real_seconds() const;

  private:
    void say(const std::string& line);

    engine::App& app_;
    BotOptions options_;
    std::string output_;
    std::vector<RunTime> run_times_;
};
