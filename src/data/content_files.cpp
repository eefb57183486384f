#include "data/content_files.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/paths.h"

namespace fs = std::filesystem;

namespace {

// Edits (insert, delete, change one byte) from one text to the other.
std::size_t 编辑距离(std::string_view 甲, std::string_view 乙) {
    std::vector<std::size_t> 行(乙.size() + 1);
    for (std::size_t j = 0; j <= 乙.size(); ++j)
        行[j] = j;
    for (std::size_t i = 1; i <= 甲.size(); ++i) {
        std::size_t 左上 = 行[0];
        行[0] = i;
        for (std::size_t j = 1; j <= 乙.size(); ++j) {
            const std::size_t 上 = 行[j];
            行[j] = std::min({行[j] + 1, 行[j - 1] + 1, 左上 + (甲[i - 1] != 乙[j - 1] ? 1 : 0)});
            左上 = 上;
        }
    }
    return 行[乙.size()];
}

// Every file under one top folder of the content (art/, audio/), listed once a path into
// it is found missing: a clean start lists nothing.
const std::vector<std::string>& 文件清单(const std::string& 根, const std::string& 顶层) {
    static std::mutex 锁;
    static std::unordered_map<std::string, std::vector<std::string>> 清单;
    std::lock_guard 守(锁);
    const std::string 键 = 根 + "\n" + 顶层;
    if (auto 已有 = 清单.find(键); 已有 != 清单.end()) return 已有->second;
    std::vector<std::string>& 文件 = 清单[键];
    std::error_code 错误;
    for (fs::recursive_directory_iterator 项(fs::path(根) / 顶层, 错误), 尾; !错误 && 项 != 尾;
         项.increment(错误)) {
        std::error_code 类型错误;
        if (项->is_regular_file(类型错误))
            文件.push_back(项->path().lexically_relative(根).generic_string());
    }
    std::ranges::sort(文件);
    return 文件;
}

// The existing path nearest to `路径`, when it is a slip away (a few edits, fewer than a
// third of the path's name).
std::string 最近(const std::string& 根, const fs::path& 路径) {
    const std::string 文本 = 路径.generic_string();
    const std::size_t 容许 = std::min<std::size_t>(3, 路径.filename().string().size() / 3);
    std::string 最好;
    std::size_t 最好距离 = 容许 + 1;
    for (const std::string& 有 : 文件清单(根, 路径.begin()->string())) {
        const std::size_t 距离 = 编辑距离(文本, 有);
        if (距离 < 最好距离) {
            最好 = 有;
            最好距离 = 距离;
        }
    }
    return 最好;
}

std::string 查看(const std::string& 根, const std::string& 路径) {
    const fs::path 相对(路径);
    if (相对.is_absolute() || std::ranges::find(相对, "..") != 相对.end())
        return 路径 + " 应为 content/ 下的相对路径";
    std::error_code 错误;
    if (fs::is_regular_file(fs::path(根) / 相对, 错误)) return {};
    const std::string 近似 = 相对.has_parent_path() ? 最近(根, 相对.lexically_normal()) : "";
    return 路径 + " 不存在" + (近似.empty() ? "" : "；是否为 " + 近似 + "？");
}

}  // namespace

namespace 内容文件 {

std::string 问题(const std::string& 路径) {
    // Records share their pictures, and the content does not change while the game runs:
    // each path is looked at once per content folder.
    static std::mutex 锁;
    static std::unordered_map<std::string, std::string> 答案;
    const std::string 根 = engine::paths::content();
    const std::string 键 = 根 + "\n" + 路径;
    {
        std::lock_guard 守(锁);
        if (auto 已有 = 答案.find(键); 已有 != 答案.end()) return 已有->second;
    }
    std::string 说明 = 查看(根, 路径);
    std::lock_guard 守(锁);
    return 答案.try_emplace(键, std::move(说明)).first->second;
}

}  // namespace 内容文件
