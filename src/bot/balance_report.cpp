/*
 * Adds up finished runs per realm and difficulty and renders the totals as a text table, CSV and
 * an SVG chart. add_run and reached fill two ordered maps; the renderers only read them and list
 * rows in key order. Rates and ratios are worked out at rendering from the stored sums, so a row's
 * value ratio is total home over total in, not an average of per-run ratios.
 */
#include "bot/balance_report.h"

#include <algorithm>
#include <cstdio>

#include "data/static_tools.h"

namespace {

const char* const difficulty_names[] = {"试炼", "挑战", "天骄"};

std::string difficulty_name(int d) {
    return d >= 0 && d < 3 ? difficulty_names[d] : "?";
}

// A whole of zero gives "-", so a row without fights does not look like one that lost them all; 2
// of 3 gives 67%.
std::string percent(int part, int whole) {
    if (whole <= 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * part / whole);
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

// Takes a copy, so sorting leaves the stored order alone. An even count averages the middle two:
// 4, 1, 3, 2 gives 2.5.
double median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::ranges::sort(v);
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

}  // namespace

void BalanceReport::add_run(const RunRecord& run) {
    Row& row = rows_[{run.realm, run.difficulty}];
    ++row.runs;
    row.evacuated += run.evacuated ? 1 : 0;
    row.fights += run.fights;
    row.wins += run.wins;
    row.value_in += run.value_in;
    row.value_home += run.value_home;
    ++runs_;
}

// Each call counts as one life in the reports, so the caller must report a realm at most once per
// life.
void BalanceReport::reached(int big_realm, int run) {
    runs_to_realm_[big_realm].push_back(run);
}

int BalanceReport::evacuations() const {
    int n = 0;
    for (const auto& [key, row] : rows_)
        n += row.evacuated;
    return n;
}

std::string BalanceReport::table() const {
    std::string out = "幻境 难度 | 次数 | 撤离率 | 战斗 | 胜率 | 带回/带入\n";
    for (const auto& [key, row] : rows_)
        out += key.first + " " + difficulty_name(key.second) + " | " + std::to_string(row.runs) +
               " | " + percent(row.evacuated, row.runs) + " | " + std::to_string(row.fights) +
               " | " + percent(row.wins, row.fights) + " | " + ratio(row.value_home, row.value_in) +
               "\n";
    for (const auto& [realm, runs] : runs_to_realm_) {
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
        "home_over_in\n";
    for (const auto& [key, row] : rows_) {
        char line[256];
        // Rates here are fractions from 0 to 1, with 0 where nothing was counted; the fights and
        // value_in columns tell that zero from a real one.
        std::snprintf(line, sizeof line, "%s,%s,%d,%.3f,%d,%.3f,%lld,%lld,%.3f\n",
                      key.first.c_str(), difficulty_name(key.second).c_str(), row.runs,
                      row.runs ? static_cast<double>(row.evacuated) / row.runs : 0.0, row.fights,
                      row.fights ? static_cast<double>(row.wins) / row.fights : 0.0, row.value_in,
                      row.value_home, ratio_value(row.value_home, row.value_in));
        out += line;
    }
    out += "\nbig_realm,lives_reaching,median_runs\n";
    for (const auto& [realm, runs] : runs_to_realm_) {
        char line[128];
        std::snprintf(line, sizeof line, "%s,%zu,%.1f\n", 静态工具::获取大境界名称(realm).c_str(),
                      runs.size(), median(runs));
        out += line;
    }
    return out;
}

// One group of three bars a row: evacuation rate, win rate (both 0..1) and the value
// ratio (scaled so the largest is full height).
std::string BalanceReport::svg() const {
    const int group = 90, height = 200, top = 30, left = 40;
    // An empty report still gets the width of one group: 40 + 90 + 20 = 150.
    const int width = left + group * std::max<int>(1, static_cast<int>(rows_.size())) + 20;
    // Starting at 1 keeps the division below away from zero; it also means that a best ratio of
    // 0.5 is drawn at half height, not full.
    double most = 1;
    for (const auto& [key, row] : rows_)
        most = std::max(most, ratio_value(row.value_home, row.value_in));
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
        "\" height=\"" + std::to_string(height + top + 60) +
        "\" font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // The highest ratio is cut to whole hundredths first: 1.239 becomes 123 over 100, printed as
    // 1.23.
    out += "<text x=\"" + std::to_string(left) +
           "\" y=\"18\">撤离率 (绿) 胜率 (蓝) 带回/带入 (橙, 最高 " +
           ratio(static_cast<long long>(most * 100), 100) + ")</text>\n";
    const char* colours[] = {"#3a9d5d", "#3b6fb6", "#e08a2c"};
    int x = left;
    for (const auto& [key, row] : rows_) {
        const double values[] = {row.runs ? static_cast<double>(row.evacuated) / row.runs : 0,
                                 row.fights ? static_cast<double>(row.wins) / row.fights : 0,
                                 ratio_value(row.value_home, row.value_in) / most};
        for (int i = 0; i < 3; ++i) {
            // SVG y grows downwards, so a bar is placed by its top edge: a value of 0.25 gives h =
            // 50 and y = 180, ending on the axis at 230.
            const int h = static_cast<int>(values[i] * height);
            out += "<rect x=\"" + std::to_string(x + i * 24) + "\" y=\"" +
                   std::to_string(top + height - h) + "\" width=\"20\" height=\"" +
                   std::to_string(h) + "\" fill=\"" + colours[i] + "\"/>\n";
        }
        out += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(top + height + 16) +
               "\">" + key.first + "</text>\n<text x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(top + height + 30) + "\">" + difficulty_name(key.second) + " ×" +
               std::to_string(row.runs) + "</text>\n";
        x += group;
    }
    out += "<line x1=\"" + std::to_string(left - 4) + "\" y1=\"" + std::to_string(top + height) +
           "\" x2=\"" + std::to_string(width - 10) + "\" y2=\"" + std::to_string(top + height) +
           "\" stroke=\"black\"/>\n</svg>\n";
    return out;
}
