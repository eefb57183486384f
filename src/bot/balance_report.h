#pragma once
// The bot's tally of its runs and lives. Per realm and difficulty: the runs, how many were
// evacuated and by which evacuation, the fights, wins and draws, the value carried in and
// brought home. Per life: the run at which it first reached each big realm, its level after
// each run, the stones it ended with, received and spent (by sink). Printed as a table, written
// as CSV and drawn as two small SVG charts (the realms' bars and the arc of the lives).
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct RunRecord {
    std::string realm;
    int realm_order = 0;  // the realm's place in the game's order (幻境数据::排序)
    int difficulty = 0;   // 0 试炼, 1 挑战, 2 天骄
    std::string evacuation;  // "常规撤离", "倒计时撤离" or "击杀撤离"; empty when it failed
    int fights = 0;
    int wins = 0;
    int draws = 0;  // battles that ended in the stalemate
    int value_in = 0;
    int value_home = 0;
    std::vector<std::string> drawn_with;  // the enemy of each drawn battle
};

class BalanceReport {
  public:
    // Every life begins at run 1; `life` counts from 1.
    void add_run(int life, const RunRecord& run);
    // The life's level at home after its run `run` (0: as the life began).
    void level_after(int life, int run, int level);
    // The life first reached that big realm on its run number `run`.
    void reached(int life, int big_realm, int run);
    // Stones the life paid to a sink (the guild's goods, a treasure, a bigger bag, …).
    void spent(int life, const std::string& sink, long long stones);
    // Stones the life received (sales, rewards, …).
    void earned(int life, long long stones);
    // The stones the life held when it ended (or when the bot stopped).
    void life_ended(int life, long long stones);

    int runs() const;
    int evacuations() const;
    std::string table() const;
    std::string csv() const;
    // The realms' bars: evacuation and win rates, and the value ratio.
    std::string svg() const;
    // Level against run, one line per life.
    std::string arc_svg() const;

  private:
    struct Row {
        int runs = 0, fights = 0, wins = 0, draws = 0;
        std::map<std::string, int> evacuated;  // by evacuation
        long long value_in = 0, value_home = 0;
        int evacuations() const;
    };
    struct Life {
        int runs = 0;
        std::map<int, int> reached;              // big realm → run
        std::vector<std::pair<int, int>> arc;    // (run, level)
        std::map<std::string, long long> spent;  // sink → stones
        long long earned = 0;
        long long stones_at_end = -1;  // -1 while it goes on
    };
    // Realms in the game's order, then difficulties.
    using Key = std::tuple<int, std::string, int>;
    std::map<Key, Row> rows_;
    std::map<std::string, int> draws_by_enemy_;  // "realm difficulty enemy" → draws
    std::map<int, Life> lives_;
    // Median over lives of the run at which each big realm was first reached.
    std::map<int, std::vector<int>> runs_to_realm() const;
    std::vector<std::string> sinks() const;
};
