#pragma once
// The bot's tally of its runs and lives: per realm and difficulty the runs, how many were
// evacuated, the fights and wins, the value carried in and brought home; and the run at
// which each life first reached each big realm. Printed as a table, written as CSV and
// drawn as a small SVG bar chart.
#include <map>
#include <string>
#include <utility>
#include <vector>

struct RunRecord {
    std::string realm;
    int difficulty = 0;  // 0 试炼, 1 挑战, 2 天骄
    bool evacuated = false;
    int fights = 0;
    int wins = 0;
    int value_in = 0;
    int value_home = 0;
};

class BalanceReport {
  public:
    void add_run(const RunRecord& run);
    // A life first reached that big realm on its run number `run`.
    void reached(int big_realm, int run);

    int runs() const { return runs_; }
    int evacuations() const;
    // The table as printed.
    std::string table() const;
    std::string csv() const;
    std::string svg() const;

  private:
    struct Row {
        int runs = 0, evacuated = 0, fights = 0, wins = 0;
        long long value_in = 0, value_home = 0;
    };
    std::map<std::pair<std::string, int>, Row> rows_;
    std::map<int, std::vector<int>> runs_to_realm_;  // big realm → run number of each life
    int runs_ = 0;
};
