/*
 * Builds the report line, leaving out an empty record or position.
 */
#include "data/load_problem.h"

std::string 加载问题::文本() const {
    std::string 行 = 文件;
    if (!记录.empty()) 行 += " [" + 记录 + "]";
    if (!位置.empty()) 行 += " " + 位置;
    return 行 + ": " + 说明;
}
