#include "app/content_check.h"

#include <cstdio>

#include "app/content_loading.h"
#include "engine/log.h"
#include "engine/paths.h"

问题报告 report_content_problems(const 加载问题列表& problems) {
    问题报告 report = 整理问题(problems);
    for (const std::string& line : report.行)
        engine::log::error(line);
    engine::log::error("内容有 " + std::to_string(report.列出) + " 处问题，游戏不能启动");
    return report;
}

int check_content() {
    // The report goes to the terminal as it is, not through the log's "[error]" lines.
    engine::log::set_quiet(true);
    const 问题报告 report = 整理问题(load_content());
    std::printf("检查内容: %s\n", engine::paths::content().c_str());
    for (const std::string& line : report.行)
        std::printf("%s\n", line.c_str());
    if (report.行.empty()) {
        std::printf("内容没有问题\n");
        return 0;
    }
    std::printf("内容有 %zu 处问题\n", report.列出);
    return 1;
}
