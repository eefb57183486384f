#include "engine/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int max_decimals = 99;

// Handled before any digit work, which relies on a finite value.
std::optional<std::string> non_finite(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

// Number of binary digits after the point; the exact decimal expansion has as many digits.
int fraction_bits(double magnitude) {
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    // Scales the mantissa to a 53-bit whole number; its trailing zero bits are not needed. For
    // 0.375, frexp gives 0.75 and -1, the whole number ends in 51 zero bits, and 53 + 1 - 51 = 3
    // digits.
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    if (bits == 0) return 0;
    return std::max(0, 53 - exponent - std::countr_zero(bits));
}

// Adds one unit in the last place of a digit string that may hold a '.'.
void increment(std::string& digits) {
    // Carries from the right: "1.29" becomes "1.30", and "9.99" turns into "0.00" and then gets a
    // leading 1, "10.00".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '.') continue;
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Fixed point with `decimals` digits, halves rounded away from zero on the exact value.
std::string fixed(double v, int decimals) {
    if (auto text = non_finite(v)) return *text;
    // The longest fraction of a double has 1074 digits, and values with many whole digits have
    // short ones, so the exact text fits.
    char buffer[1500];
    // Enough digits for the exact value, so to_chars itself never rounds, and at least one beyond
    // the cut, so there is a digit to decide by.
    const int precision = std::max(fraction_bits(std::fabs(v)), decimals + 1);
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                   std::chars_format::fixed, precision)
                         .ptr;
    std::string exact(buffer, end);
    const std::size_t cut = exact.find('.') + 1 + decimals;
    // One digit is enough because the expansion is exact. For 0.125 with two decimals the digit at
    // the cut is 5, so "0.12" becomes "0.13".
    const bool round_up = exact[cut] >= '5';
    // With no decimals the point goes too: 2.5 is cut to "2" and then raised to "3".
    exact.resize(decimals == 0 ? cut - 1 : cut);
    if (round_up) increment(exact);
    // A value rounded to nothing loses its sign: -0.04 with one decimal gives "0.0", not "-0.0".
    const bool zero = exact.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(v) && !zero ? "-" : "") + exact;
}

// The shortest text that reads back as the same value, laid out as the game's texts expect:
// plain digits, switching to "1E+15" / "1E-05" only for very large or very small values.
std::string general(double v, bool is_float) {
    if (auto text = non_finite(v)) return *text;
    if (v == 0) return "0";
    char buffer[64];
    const auto end =
        is_float
            ? std::to_chars(buffer, buffer + sizeof buffer, float(v), std::chars_format::scientific)
                  .ptr
            : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), end, exponent);

    const int count = int(digits.size());
    const int point = exponent + 1;  // digits before the decimal point
    std::string out = v < 0 ? "-" : "";
    if (point > std::max(count, is_float ? 7 : 15) || point < -3) {
        out += digits.substr(0, 1);
        if (count > 1) out += "." + digits.substr(1);
        const std::string power = std::to_string(std::abs(exponent));
        out += std::string(exponent < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
    } else if (point <= 0) {
        out += "0." + std::string(-point, '0') + digits;
    } else if (point >= count) {
        out += digits + std::string(point - count, '0');
    } else {
        out += digits.substr(0, point) + "." + digits.substr(point);
    }
    return out;
}

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: trailing characters, blanks, a leading plus and values
    // too big for int are all refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "F" and "f" take an optional digit count (two when omitted).
std::optional<int> parse_decimals(std::string_view code) {
    if (code.empty() || (code[0] != 'F' && code[0] != 'f')) return std::nullopt;
    if (code.size() == 1) return 2;
    auto decimals = parse_int(code.substr(1));
    if (!decimals || *decimals < 0 || *decimals > max_decimals) return std::nullopt;
    return decimals;
}

std::string render(const FormatArg& arg, std::optional<int> decimals) {
    struct Visitor {
        std::optional<int> decimals;
        std::string operator()(std::int64_t v) const {
            if (!decimals) return std::to_string(v);
            // Whole numbers never pass through double, so large ones keep every digit: 5 with two
            // decimals is "5.00", with none "5".
            return std::to_string(v) + (*decimals ? "." + std::string(*decimals, '0') : "");
        }
        std::string operator()(double v) const {
            return decimals ? fixed(v, *decimals) : general(v, false);
        }
        std::string operator()(float v) const {
            return decimals ? fixed(v, *decimals) : general(v, true);
        }
        // A digit count on a text argument is ignored.
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{decimals}, arg);
}

// One placeholder's inside, "1" or "1:F2"; nullopt when it cannot be filled.
std::optional<std::string> expand(std::string_view item, const std::vector<FormatArg>& args) {
    const std::size_t colon = item.find(':');
    // Without a colon, substr takes the whole item. A colon with nothing after it is refused by
    // parse_decimals.
    const auto index = parse_int(item.substr(0, colon));
    if (!index || *index < 0 || std::size_t(*index) >= args.size()) return std::nullopt;
    std::optional<int> decimals;
    if (colon != std::string_view::npos) {
        decimals = parse_decimals(item.substr(colon + 1));
        if (!decimals) return std::nullopt;
    }
    return render(args[*index], decimals);
}

void warn(std::string_view pattern, std::string_view what) {
    log::warning("Bad format pattern \"" + std::string(pattern) + "\": " + std::string(what));
}

}  // namespace

std::string format_args(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        // Doubled braces are tested first, so "{{0}}" gives the literal "{0}" and never looks up
        // an argument.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
        } else if (c == '}') {
            warn(pattern, "unmatched '}'");
            out += c;
        } else if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close == std::string_view::npos) {
                warn(pattern, "unclosed '{'");
                out += pattern.substr(i);
                break;
            }
            const std::string_view placeholder = pattern.substr(i, close - i + 1);
            // Filled-in text goes straight to the output and is not scanned again, so braces
            // inside an argument stay as they are.
            if (auto text = expand(placeholder.substr(1, placeholder.size() - 2), args)) {
                out += *text;
            } else {
                warn(pattern, "cannot fill " + std::string(placeholder));
                out += placeholder;
            }
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

double round_half_even(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact for every double
    if (fraction != 0.5) return fraction < 0.5 ? below : below + 1;
    // Only an exact half gets here. The even neighbour wins: 2.5 has 2 below and stays there,
    // while -2.5 has -3 below and goes up to -2.
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

}  // namespace engine
