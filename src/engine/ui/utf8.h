#pragma once
// UTF-8 helpers for text entry and measuring. Bad bytes decode as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

std::vector<char32_t> decode(std::string_view text);
// Number of code points.
std::size_t length(std::string_view text);
// The first `count` code points.
std::string prefix(std::string_view text, std::size_t count);
// Drops the last code point (nothing when empty).
void pop_back(std::string& text);
// Appends one code point as UTF-8.
void append(std::string& out, char32_t c);
// Code points back to UTF-8.
std::string encode(const std::u32string& text);

}  // namespace engine::utf8
