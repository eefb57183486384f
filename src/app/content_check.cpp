#include "app/content_check.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/command_line.h"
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

int check_content(const std::string& folder) {
    // The report goes to the terminal as it is, not through the log's "[error]" lines.
    engine::log::set_quiet(true);
    std::vector<模组状态> mods;
    // A folder without mod.json is a whole content tree, checked in place of the shipped one
    // (a copy being edited).
    std::error_code error;
    const bool tree =
        !folder.empty() &&
        !std::filesystem::exists(engine::paths::join(folder, "mod.json"), error) &&
        std::filesystem::is_directory(engine::paths::join(folder, "definitions"), error);
    if (tree) {
        setenv("XUANMING_CONTENT_DIR", folder.c_str(), 1);
    } else if (!folder.empty()) {
        mods.push_back(模组目录::读取(folder, game_version()));
    }
    const 问题报告 report = 整理问题(load_content({}, &mods));
    std::printf("检查内容: %s\n", engine::paths::content().c_str());
    bool clean = report.行.empty();
    for (const 模组状态& mod : mods) {
        std::printf("模组: %s（%s）\n", mod.信息.名称.c_str(), mod.信息.文件夹.c_str());
        if (mod.已载入) continue;
        clean = false;
        for (const std::string& line : mod.问题)
            std::printf("%s\n", line.c_str());
        std::printf("模组 %s 有 %zu 处问题，未载入\n", mod.信息.名称.c_str(), mod.问题.size());
    }
    for (const std::string& line : report.行)
        std::printf("%s\n", line.c_str());
    if (!report.行.empty()) std::printf("内容有 %zu 处问题\n", report.列出);
    if (clean) std::printf("内容没有问题\n");
    return clean ? 0 : 1;
}
