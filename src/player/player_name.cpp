#include "player/player_name.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace {

bool 控制字符(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}
bool 空白(char32_t c) {
    return c == U' ' || c == 0x3000 || c == 0xA0;
}

// Without tags, so the name never acts as markup where it joins rich text.
std::u32string 去掉标记(const std::u32string& 字) {
    std::u32string 留;
    bool 标记中 = false;
    for (char32_t c : 字) {
        if (c == U'<') {
            标记中 = true;
        } else if (c == U'>') {
            标记中 = false;
        } else if (!标记中) {
            留.push_back(c);
        }
    }
    return 留;
}

}  // namespace

std::string 整理姓名(std::string_view 输入) {
    // However long the text (a save may hold megabytes), a name is found in its start.
    constexpr std::size_t 最多读入 = 4096;
    输入 = 输入.substr(0, 最多读入);
    std::u32string 字;
    for (char32_t c : engine::utf8::decode(输入))
        if (!控制字符(c)) 字.push_back(c);
    字 = 去掉标记(字);
    auto 首 = std::find_if_not(字.begin(), 字.end(), 空白);
    auto 尾 = std::find_if_not(字.rbegin(), 字.rend(), 空白).base();
    std::u32string 留(首 < 尾 ? 首 : 字.end(), 首 < 尾 ? 尾 : 字.end());
    if (留.size() > static_cast<std::size_t>(姓名最长)) 留.resize(姓名最长);
    // Cut at 12, the name may end in a space again.
    while (!留.empty() && 空白(留.back()))
        留.pop_back();
    return engine::utf8::encode(留);
}
