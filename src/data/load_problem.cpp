#include "data/load_problem.h"

#include <string_view>

std::string 加载问题::文本() const {
    std::string 行 = 文件;
    if (!记录.empty()) 行 += " [" + 记录 + "]";
    if (!位置.empty()) 行 += " " + 位置;
    return 行 + ": " + 说明;
}

void 标记连带问题(加载问题列表& 问题, const std::unordered_set<std::string>& 未载入名称) {
    if (未载入名称.empty()) return;
    for (加载问题& 一个 : 问题) {
        const std::string_view 说明 = 一个.说明;
        for (std::size_t 起 = 说明.find('"'); 起 != std::string_view::npos && !一个.连带;) {
            const std::size_t 止 = 说明.find('"', 起 + 1);
            if (止 == std::string_view::npos) break;
            一个.连带 = 未载入名称.contains(std::string(说明.substr(起 + 1, 止 - 起 - 1)));
            起 = 说明.find('"', 止 + 1);
        }
    }
}

问题报告 整理问题(const 加载问题列表& 问题) {
    问题报告 报告;
    std::unordered_set<std::string> 已列;
    std::unordered_set<std::string> 已数;
    for (const 加载问题& 一个 : 问题) {
        std::string 行 = 一个.文本();
        if (一个.连带) {
            已数.insert(std::move(行));
        } else if (已列.insert(行).second) {
            报告.行.push_back(std::move(行));
        }
    }
    报告.列出 = 报告.行.size();
    for (const std::string& 行 : 已数)
        报告.连带 += !已列.contains(行);
    if (报告.连带 > 0)
        报告.行.push_back("另有 " + std::to_string(报告.连带) +
                          " 处问题因上述文件未载入而无法检查");
    return 报告;
}
