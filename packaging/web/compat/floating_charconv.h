#pragma once
// The browser build's libc++ (Debian's emscripten 3.1.6) has std::to_chars and
// std::from_chars for integers only. Included in every file of that build alone
// (packaging/web/web.cmake), this header adds the floating-point forms the game calls, with
// the same results: the shortest text that reads back as the same value, fixed point at a
// given precision, and reading without leading spaces, '+' or hexadecimal.
#ifdef __cplusplus
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace web_compat {

inline to_chars_result copy_out(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

template <class T>
T read_back(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return strtof(text, nullptr);
    else
        return strtod(text, nullptr);
}

// The fewest significant digits that read back as v, written as "%.*e".
template <class T>
int shortest_scientific(char (&text)[64], T v) {
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    int length = 0;
    for (int digits = 1; digits <= most; ++digits) {
        length = snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(v));
        if (read_back<T>(text) == v) break;
    }
    return length;
}

// Plain form: fixed or scientific, whichever is shorter (fixed on a tie), from the
// shortest digits.
template <class T>
to_chars_result shortest(char* first, char* last, T v, chars_format format) {
    char scientific[64];
    const int length = shortest_scientific(scientific, v);
    if (format == chars_format::scientific) return copy_out(first, last, scientific, length);
    const char* e = strchr(scientific, 'e');
    const int exponent = atoi(e + 1);
    string digits;
    for (const char* c = scientific; c < e; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    string fixed = scientific[0] == '-' ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        fixed += digits + string(static_cast<size_t>(exponent - (count - 1)), '0');
    } else if (exponent >= 0) {
        fixed += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        fixed += "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (format == chars_format::fixed || static_cast<int>(fixed.size()) <= length)
        return copy_out(first, last, fixed.data(), static_cast<int>(fixed.size()));
    return copy_out(first, last, scientific, length);
}

template <class T>
from_chars_result read(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || (*first >= '\t' && *first <= '\r') || *first == ' ')
        return {first, errc::invalid_argument};
    string text(first, last);
    if (text.find_first_of("xX") != string::npos) text.resize(text.find_first_of("xX"));
    char* end = nullptr;
    errno = 0;
    const T read =
        sizeof(T) == sizeof(float) ? strtof(text.c_str(), &end) : strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = read;
    return {ptr, errc()};
}

}  // namespace web_compat

inline to_chars_result to_chars(char* first, char* last, double v) {
    return web_compat::shortest(first, last, v, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float v) {
    return web_compat::shortest(first, last, v, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format format) {
    return web_compat::shortest(first, last, v, format);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format format) {
    return web_compat::shortest(first, last, v, format);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format format,
                                int precision) {
    char text[1600];
    const char* pattern = format == chars_format::fixed        ? "%.*f"
                          : format == chars_format::scientific ? "%.*e"
                                                               : "%.*g";
    return web_compat::copy_out(first, last, text,
                                snprintf(text, sizeof text, pattern, precision, v));
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return web_compat::read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return web_compat::read(first, last, value);
}

}  // namespace std

#endif
#endif
