#pragma once
// The bot: plays realm runs one after another through the input path, carrying on across
// lives, and checks every invariant after each step. It prints a summary of each life; in
// balance mode it also prints the balance table and writes it as CSV and SVG.
#include <cstdint>
#include <string>

namespace engine {
class App;
}

struct BotOptions {
    int runs = 1;
    std::uint64_t seed = 1;
    bool balance = false;
    std::string report_base = "balance";  // balance mode writes <base>.csv and <base>.svg
};

class Bot {
  public:
    Bot(engine::App& app, BotOptions options) : app_(app), options_(std::move(options)) {}

    // Plays; 0 when every run ended and every invariant held, else the reason is printed.
    int play();
    // What the last play printed.
    const std::string& output() const { return output_; }

  private:
    void say(const std::string& line);

    engine::App& app_;
    BotOptions options_;
    std::string output_;
};
