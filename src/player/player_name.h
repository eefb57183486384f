#pragma once
// The player's name is the player's own text, shown in the character panel and written
// into the battle log's rich text. One rule cleans it wherever it comes from: typed in the
// rename box or read from the save.
#include <string>
#include <string_view>

inline constexpr int 姓名最长 = 12;

// Control characters and markup (anything between < and >, a lone bracket) gone, white
// space trimmed (also the ideographic space), at most 12 characters. Empty when nothing
// is left.
std::string 整理姓名(std::string_view 输入);
