#include "player/record_date.h"

#include <ctime>

namespace {

std::string& 固定日期() {
    static std::string 日期;
    return 日期;
}

}  // namespace

std::string 记事日期() {
    if (!固定日期().empty()) return 固定日期();
    const std::time_t 现在 = std::time(nullptr);
    std::tm 本地{};
    localtime_r(&现在, &本地);
    char 文本[16];
    std::strftime(文本, sizeof 文本, "%Y-%m-%d", &本地);
    return 文本;
}

void 固定记事日期(std::string 日期) {
    固定日期() = std::move(日期);
}
