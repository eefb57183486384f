#pragma once
// The composite-format subset of the game's texts: "{0}", "{1:F1}", "{0:f0}", "{2:F2}",
// "{{" and "}}" for literal braces. Fixed-point codes round half away from zero,
// as the texts were written for; round_half_even serves the places that round halves
// to even.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// A float keeps its own alternative: printed plainly it shows the shortest text that reads
// back as the same float ("0.1", not the double's "0.10000000149011612").
using FormatArg = std::variant<std::int64_t, double, std::string, float>;

std::string format_args(std::string_view pattern, const std::vector<FormatArg>& args);

namespace detail {
inline FormatArg to_format_arg(std::string_view s) {
    return std::string(s);
}
inline FormatArg to_format_arg(const char* s) {
    return std::string(s);
}
inline FormatArg to_format_arg(const std::string& s) {
    return s;
}
inline FormatArg to_format_arg(float v) {
    return v;
}
inline FormatArg to_format_arg(double v) {
    return v;
}
inline FormatArg to_format_arg(bool v) {
    return std::string(v ? "True" : "False");
}
template <class T>
requires std::is_integral_v<T> FormatArg to_format_arg(T v) {
    return static_cast<std::int64_t>(v);
}
}  // namespace detail

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return format_args(pattern, {detail::to_format_arg(args)...});
}

// Rounds to the nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4).
double round_half_even(double value);

}  // namespace engine
