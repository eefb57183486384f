#pragma once
// One problem found while loading content: where it is and what was expected.
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

struct 加载问题 {
    std::string 文件;  // path relative to the content folder it was found in
    std::string 记录;  // the record's 资源名, empty when the record has none yet
    std::string 位置;  // JSON pointer inside the file, e.g. "/2/施法威力"
    std::string 说明;  // what was expected
    // It names a record of a file that could not be read, so it says nothing of its own:
    // it goes away once that file is mended.
    bool 连带 = false;

    // "文件 [记录] 位置: 说明", one line for the start-up report.
    std::string 文本() const;
};

using 加载问题列表 = std::vector<加载问题>;

// Marks as 连带 every problem whose 说明 names (in double quotes) one of the records of
// files that could not be read.
void 标记连带问题(加载问题列表& 问题, const std::unordered_set<std::string>& 未载入名称);

// What an author reads: each problem once, in the order found, and the follow-on problems
// counted in one line after them.
struct 问题报告 {
    std::vector<std::string> 行;  // the problems listed, then the count line if any
    std::size_t 列出 = 0;         // problems listed
    std::size_t 连带 = 0;         // follow-on problems counted
};
问题报告 整理问题(const 加载问题列表& 问题);
