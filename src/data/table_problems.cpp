/*
 * Gathers the problems of one table file under a shortened file name, while reading its root
 * object and comparing its keys with the known ones.
 */
#include "data/table_problems.h"

#include <algorithm>

#include "engine/paths.h"

表格问题::表格问题(const std::string& 文件) : 文件_(文件) {
    // The trailing slash limits the match to the folder itself, not a longer name that begins
    // alike.
    const std::string 根 = engine::paths::content() + "/";
    if (文件_.starts_with(根)) 文件_.erase(0, 根.size());
}

std::optional<engine::json::Json> 表格问题::读取对象(const std::string& 路径) {
    engine::json::ParseResult 解析 = engine::json::load_file(路径);
    if (!解析.value || !解析.value->is_object()) {
        // An empty parser error here means valid JSON whose root is not an object.
        报告({}, 解析.error.empty() ? "应为 JSON 对象" : 解析.error);
        return std::nullopt;
    }
    return std::move(解析.value);
}

void 表格问题::检查未知键(const engine::json::Json& 对象, std::span<const std::string_view> 已知,
                          const std::string& 位置, const std::string& 什么) {
    for (const auto& [键, 值] : 对象.items())
        if (std::find(已知.begin(), 已知.end(), 键) == 已知.end())
            报告(位置 + "/" + 键, "未知的" + 什么);
}
