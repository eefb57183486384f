#pragma once
// One problem found while loading definitions: where it is and what was expected.
#include <string>
#include <vector>

struct 加载问题 {
    std::string 文件;  // path relative to the content folder it was found in
    std::string 记录;  // the record's 资源名, empty when the record has none yet
    std::string 位置;  // JSON pointer inside the file, e.g. "/2/施法威力"
    std::string 说明;  // what was expected

    // "文件 [记录] 位置: 说明", one line for the start-up report.
    std::string 文本() const;
};

using 加载问题列表 = std::vector<加载问题>;
