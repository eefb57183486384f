#include "bot/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "data/static_tools.h"
#include "engine/sdl/font_library.h"

namespace {

const char* const difficulty_names[] = {"试炼", "挑战", "天骄"};
const char* const evacuation_kinds[] = {"常规撤离", "倒计时撤离", "击杀撤离"};
// The big realms a life can reach after the first, and the level each begins at.
constexpr int first_big_realm = 2, last_big_realm = 4, levels_a_realm = 10, top_level = 40;

std::string difficulty_name(int d) {
    return d >= 0 && d < 3 ? difficulty_names[d] : "?";
}

std::string percent(long long part, long long whole) {
    if (whole <= 0) return "-";
    char text[24];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * static_cast<double>(part) / whole);
    return text;
}

// Nothing carried in has no finite ratio: "inf" when something came home, "-" when nothing did.
// 150 home over 100 in gives 1.50.
std::string ratio(long long home, long long in) {
    char text[24];
    if (in <= 0) return home > 0 ? "inf" : "-";
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(home) / static_cast<double>(in));
    return text;
}

// The numeric counterpart of ratio for the CSV and the bars: it gives 0 where ratio prints "inf"
// or "-".
double ratio_value(long long home, long long in) {
    return in > 0 ? static_cast<double>(home) / static_cast<double>(in) : 0;
}

double share(long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

// Takes a copy, so sorting leaves the stored order alone. An even count averages the middle two:
// 4, 1, 3, 2 gives 2.5.
double median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::ranges::sort(v);
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

// The opening tag of a chart, with a family the game installs so every viewer draws the
// labels, and a white ground.
std::string svg_open(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" font-family=\"" +
           engine::FontChoice{}.body_family +
           ", sans-serif\" font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" "
           "fill=\"white\"/>\n";
}

std::string svg_text(int x, int y, const std::string& text, const char* anchor = "start") {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" text-anchor=\"" +
           anchor + "\">" + text + "</text>\n";
}

std::string svg_line(int x1, int y1, int x2, int y2, const char* colour) {
    return "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" +
           std::to_string(x2) + "\" y2=\"" + std::to_string(y2) + "\" stroke=\"" + colour +
           "\"/>\n";
}

}  // namespace

int BalanceReport::Row::evacuations() const {
    int n = 0;
    for (const auto& [kind, count] : evacuated)
        n += count;
    return n;
}

void BalanceReport::add_run(int life, const RunRecord& run) {
    Row& row = rows_[{run.realm_order, run.realm, run.difficulty}];
    ++row.runs;
    if (!run.evacuation.empty()) ++row.evacuated[run.evacuation];
    row.fights += run.fights;
    row.wins += run.wins;
    row.draws += run.draws;
    for (const std::string& enemy : run.drawn_with)
        ++draws_by_enemy_[run.realm + " " + difficulty_name(run.difficulty) + " " + enemy];
    row.value_in += run.value_in;
    row.value_home += run.value_home;
    ++lives_[life].runs;
}

void BalanceReport::level_after(int life, int run, int level) {
    auto& arc = lives_[life].arc;
    if (arc.empty() || arc.back().second != level) arc.emplace_back(run, level);
}

void BalanceReport::reached(int life, int big_realm, int run) {
    lives_[life].reached.emplace(big_realm, run);
}

void BalanceReport::spent(int life, const std::string& sink, long long stones) {
    if (stones > 0) lives_[life].spent[sink] += stones;
}

void BalanceReport::earned(int life, long long stones) {
    if (stones > 0) lives_[life].earned += stones;
}

void BalanceReport::life_ended(int life, long long stones) {
    lives_[life].stones_at_end = stones;
}

int BalanceReport::runs() const {
    int n = 0;
    for (const auto& [key, row] : rows_)
        n += row.runs;
    return n;
}

int BalanceReport::evacuations() const {
    int n = 0;
    for (const auto& [key, row] : rows_)
        n += row.evacuations();
    return n;
}

std::map<int, std::vector<int>> BalanceReport::runs_to_realm() const {
    std::map<int, std::vector<int>> runs;
    for (const auto& [n, life] : lives_)
        for (const auto& [realm, run] : life.reached)
            runs[realm].push_back(run);
    return runs;
}

std::vector<std::string> BalanceReport::sinks() const {
    std::set<std::string> all;
    for (const auto& [n, life] : lives_)
        for (const auto& [sink, stones] : life.spent)
            all.insert(sink);
    return {all.begin(), all.end()};
}

std::string BalanceReport::table() const {
    std::string out =
        "幻境 难度 | 次数 | 撤离率 | 常规/倒计时/击杀 | 战斗 | 胜率 | 平局 | 带回/带入 | "
        "净得/局\n";
    long long fights = 0, draws = 0;
    std::map<std::string, int> by_kind;
    for (const auto& [key, row] : rows_) {
        const auto& [order, realm, difficulty] = key;
        std::string kinds;
        for (const char* kind : evacuation_kinds) {
            const auto at = row.evacuated.find(kind);
            const int n = at == row.evacuated.end() ? 0 : at->second;
            kinds += (kinds.empty() ? "" : "/") + std::to_string(n);
            by_kind[kind] += n;
        }
        const long long net = row.runs ? (row.value_home - row.value_in) / row.runs : 0;
        out += realm + " " + difficulty_name(difficulty) + " | " + std::to_string(row.runs) +
               " | " + percent(row.evacuations(), row.runs) + " | " + kinds + " | " +
               std::to_string(row.fights) + " | " + percent(row.wins, row.fights) + " | " +
               std::to_string(row.draws) + " | " + ratio(row.value_home, row.value_in) + " | " +
               std::to_string(net) + "\n";
        fights += row.fights;
        draws += row.draws;
    }
    out += "平局: " + std::to_string(draws) + " / " + std::to_string(fights) + " 战 (" +
           percent(draws, fights) + "); 撤离:";
    for (const char* kind : evacuation_kinds)
        out += std::string(" ") + kind + " " + std::to_string(by_kind[kind]);
    // The enemies that stall most, worth tuning first.
    std::vector<std::pair<int, std::string>> stalling;
    for (const auto& [enemy, n] : draws_by_enemy_)
        stalling.emplace_back(-n, enemy);
    std::ranges::sort(stalling);
    if (!stalling.empty()) out += "\n平局最多:";
    for (std::size_t i = 0; i < std::min<std::size_t>(stalling.size(), 8); ++i)
        out += " " + stalling[i].second + " " + std::to_string(-stalling[i].first) + ";";
    out += "\n世 | 局数 | 到筑基/金丹/元婴 | 末境界 | 末灵石 | 收入 | 花费\n";
    for (const auto& [n, life] : lives_) {
        std::string reached;
        for (int realm = first_big_realm; realm <= last_big_realm; ++realm) {
            const auto at = life.reached.find(realm);
            reached += (reached.empty() ? "" : "/") +
                       (at == life.reached.end() ? std::string("-") : std::to_string(at->second));
        }
        std::string spent;
        long long total = 0;
        for (const auto& [sink, stones] : life.spent) {
            spent += " " + sink + " " + std::to_string(stones);
            total += stones;
        }
        out += "第" + std::to_string(n) + "世 | " + std::to_string(life.runs) + " | " + reached +
               " | " + (life.arc.empty() ? "?" : 静态工具::境界名称(life.arc.back().second)) +
               " | " + std::to_string(life.stones_at_end) + " | " + std::to_string(life.earned) +
               " | 共 " + std::to_string(total) + ":" + spent + "\n";
    }
    for (const auto& [realm, runs] : runs_to_realm()) {
        char line[128];
        std::snprintf(line, sizeof line, "到达%s: %zu 世, 中位第 %.1f 局\n",
                      静态工具::获取大境界名称(realm).c_str(), runs.size(), median(runs));
        out += line;
    }
    return out;
}

std::string BalanceReport::csv() const {
    std::string out =
        "realm,difficulty,runs,evacuation_rate,fights,win_rate,value_in,value_home,"
        "home_over_in,draws,regular,countdown,kills,net_per_run\n";
    for (const auto& [key, row] : rows_) {
        const auto& [order, realm, difficulty] = key;
        auto kind = [&evacuated = row.evacuated](const char* k) {
            const auto at = evacuated.find(k);
            return at == evacuated.end() ? 0 : at->second;
        };
        char line[320];
        std::snprintf(line, sizeof line, "%s,%s,%d,%.3f,%d,%.3f,%lld,%lld,%.3f,%d,%d,%d,%d,%lld\n",
                      realm.c_str(), difficulty_name(difficulty).c_str(), row.runs,
                      share(row.evacuations(), row.runs), row.fights, share(row.wins, row.fights),
                      row.value_in, row.value_home, ratio_value(row.value_home, row.value_in),
                      row.draws, kind("常规撤离"), kind("倒计时撤离"), kind("击杀撤离"),
                      row.runs ? (row.value_home - row.value_in) / row.runs : 0);
        out += line;
    }
    out += "\nbig_realm,lives_reaching,median_runs\n";
    for (const auto& [realm, runs] : runs_to_realm()) {
        char line[128];
        std::snprintf(line, sizeof line, "%s,%zu,%.1f\n", 静态工具::获取大境界名称(realm).c_str(),
                      runs.size(), median(runs));
        out += line;
    }
    const std::vector<std::string> sinks = this->sinks();
    out += "\nlife,runs,runs_to_筑基,runs_to_金丹,runs_to_元婴,level,stones_at_end,earned";
    for (const std::string& sink : sinks)
        out += ",spent_" + sink;
    out += "\n";
    for (const auto& [n, life] : lives_) {
        out += std::to_string(n) + "," + std::to_string(life.runs);
        for (int realm = first_big_realm; realm <= last_big_realm; ++realm) {
            const auto at = life.reached.find(realm);
            out += "," + (at == life.reached.end() ? std::string() : std::to_string(at->second));
        }
        out += "," + (life.arc.empty() ? std::string() : std::to_string(life.arc.back().second)) +
               "," + std::to_string(life.stones_at_end) + "," + std::to_string(life.earned);
        for (const std::string& sink : sinks) {
            const auto at = life.spent.find(sink);
            out += "," + std::to_string(at == life.spent.end() ? 0 : at->second);
        }
        out += "\n";
    }
    return out;
}

// One group of three bars a row: evacuation rate, win rate (both 0..1) and the value
// ratio (scaled so the largest is full height).
std::string BalanceReport::svg() const {
    const int group = 90, height = 200, top = 30, left = 40;
    const int width =
        std::max(520, left + group * std::max<int>(1, static_cast<int>(rows_.size())) + 20);
    double most = 1;
    for (const auto& [key, row] : rows_)
        most = std::max(most, ratio_value(row.value_home, row.value_in));
    std::string out = svg_open(width, height + top + 60);
    out += svg_text(left, 18,
                    "撤离率 (绿) 胜率 (蓝) 带回/带入 (橙, 最高 " +
                        ratio(static_cast<long long>(most * 100), 100) + ")");
    const char* colours[] = {"#3a9d5d", "#3b6fb6", "#e08a2c"};
    int x = left;
    for (const auto& [key, row] : rows_) {
        const auto& [order, realm, difficulty] = key;
        const double values[] = {share(row.evacuations(), row.runs), share(row.wins, row.fights),
                                 ratio_value(row.value_home, row.value_in) / most};
        for (int i = 0; i < 3; ++i) {
            const int h = static_cast<int>(values[i] * height);
            out += "<rect x=\"" + std::to_string(x + i * 24) + "\" y=\"" +
                   std::to_string(top + height - h) + "\" width=\"20\" height=\"" +
                   std::to_string(h) + "\" fill=\"" + colours[i] + "\"/>\n";
        }
        out += svg_text(x, top + height + 16, realm);
        out += svg_text(x, top + height + 30,
                        difficulty_name(difficulty) + " ×" + std::to_string(row.runs));
        x += group;
    }
    out += svg_line(left - 4, top + height, width - 10, top + height, "black");
    return out + "</svg>\n";
}

std::string BalanceReport::arc_svg() const {
    const int left = 50, top = 30, plot_w = 560, plot_h = 260, width = left + plot_w + 90;
    int most_runs = 1;
    for (const auto& [n, life] : lives_)
        most_runs = std::max(most_runs, life.runs);
    auto x_of = [&](int run) { return left + run * plot_w / most_runs; };
    auto y_of = [&](int level) { return top + plot_h - (level - 1) * plot_h / (top_level - 1); };
    std::string out = svg_open(width, top + plot_h + 40);
    out += svg_text(left, 18, "等级 / 局 (每世一线)");
    // The first level of each big realm, and the run axis.
    for (int realm = 1; realm <= last_big_realm; ++realm) {
        const int level = (realm - 1) * levels_a_realm + 1;
        out += svg_line(left, y_of(level), left + plot_w, y_of(level), "#cccccc");
        out += svg_text(left - 4, y_of(level) + 4, 静态工具::获取大境界名称(realm), "end");
    }
    out += svg_line(left, top + plot_h, left + plot_w, top + plot_h, "black");
    const int tick = std::max(10, (most_runs / 10 + 9) / 10 * 10);  // about ten ticks
    for (int run = 0; run <= most_runs; run += tick)
        out += svg_text(x_of(run), top + plot_h + 14, std::to_string(run), "middle");
    const char* colours[] = {"#b62f2f", "#3b6fb6", "#3a9d5d", "#c9a227", "#7a4fa0", "#2b2b2b"};
    int legend_y = top + 10;
    for (const auto& [n, life] : lives_) {
        const char* colour = colours[static_cast<std::size_t>(n - 1) % std::size(colours)];
        std::string points;
        int level = life.arc.empty() ? 1 : life.arc.front().second;
        // A step line: the level holds until the run that raised it.
        for (const auto& [run, next] : life.arc) {
            points += std::to_string(x_of(run)) + "," + std::to_string(y_of(level)) + " ";
            level = next;
            points += std::to_string(x_of(run)) + "," + std::to_string(y_of(level)) + " ";
        }
        points += std::to_string(x_of(life.runs)) + "," + std::to_string(y_of(level));
        out += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(colour) +
               "\" points=\"" + points + "\"/>\n";
        out += svg_line(left + plot_w + 12, legend_y - 4, left + plot_w + 30, legend_y - 4, colour);
        out += svg_text(left + plot_w + 34, legend_y, "第" + std::to_string(n) + "世");
        legend_y += 16;
    }
    return out + "</svg>\n";
}
