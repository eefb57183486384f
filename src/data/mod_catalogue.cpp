#include "data/mod_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/json.h"
#include "engine/paths.h"

namespace fs = std::filesystem;

namespace {

// "1.2.3" as numbers; nothing when it is not dotted whole numbers.
std::optional<std::vector<int>> 版本号(std::string_view 文本) {
    std::vector<int> 号;
    while (true) {
        int 段 = 0;
        const auto [止, 错] = std::from_chars(文本.data(), 文本.data() + 文本.size(), 段);
        if (错 != std::errc() || 段 < 0) return std::nullopt;
        号.push_back(段);
        文本.remove_prefix(static_cast<std::size_t>(止 - 文本.data()));
        if (文本.empty()) return 号;
        if (文本.front() != '.') return std::nullopt;
        文本.remove_prefix(1);
    }
}

// An id names the mod's files in problems (mods/<id>/…) and is named by other mods.
bool 可作id(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::ranges::all_of(id, [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

constexpr std::string_view 已知键[]{"id", "name", "version", "game_version", "after", "replaces"};

void 读清单(模组状态& 状态, const std::string& 游戏版本) {
    模组& 信息 = 状态.信息;
    auto 问题 = [&](std::string 说明) { 状态.问题.push_back("mod.json: " + std::move(说明)); };
    engine::json::ParseResult 解析 =
        engine::json::load_file(engine::paths::join(信息.文件夹, "mod.json"));
    if (!解析.value || !解析.value->is_object()) {
        问题(解析.value ? "应为 JSON 对象" : "无法读取: " + 解析.error);
        return;
    }
    const engine::json::Json& 清单 = *解析.value;
    auto 文字 = [&](const char* 键, std::string& 值) {
        const auto 项 = 清单.find(键);
        if (项 == 清单.end() || !项->is_string() || 项->get<std::string>().empty())
            return 问题(std::string("缺少文字 \"") + 键 + "\"");
        值 = 项->get<std::string>();
    };
    auto 名单 = [&](const char* 键, auto 放入) {
        const auto 项 = 清单.find(键);
        if (项 == 清单.end()) return;
        if (!项->is_array()) return 问题(std::string("\"") + 键 + "\" 应为文字数组");
        for (const auto& 名 : *项) {
            if (!名.is_string()) return 问题(std::string("\"") + 键 + "\" 应为文字数组");
            放入(名.get<std::string>());
        }
    };
    std::string id;
    文字("id", id);
    if (!id.empty() && !可作id(id))
        问题("id \"" + id + "\" 只能由小写字母、数字、_ 和 - 组成");
    else if (!id.empty())
        信息.id = id;
    文字("name", 信息.名称);
    文字("version", 信息.版本);
    文字("game_version", 信息.游戏版本);
    名单("after", [&](std::string 名) { 信息.之后.push_back(std::move(名)); });
    名单("replaces", [&](std::string 名) { 信息.替换.insert(std::move(名)); });
    for (const auto& [键, 值] : 清单.items())
        if (std::ranges::find(已知键, 键) == std::end(已知键)) 问题("未知的键 \"" + 键 + "\"");
    if (信息.游戏版本.empty()) return;
    const auto 需要 = 版本号(信息.游戏版本);
    const auto 现在 = 版本号(游戏版本);
    if (!需要) {
        问题("game_version \"" + 信息.游戏版本 + "\" 应为 1.2.3 这样的版本号");
    } else if (现在 && *需要 > *现在) {
        问题("需要游戏版本 " + 信息.游戏版本 + " 或更新，现为 " + 游戏版本);
    }
}

// A mod reads nothing outside its folder: a link anywhere in it leaves it out.
void 查链接(模组状态& 状态) {
    std::error_code 错误;
    if (fs::is_symlink(状态.信息.文件夹, 错误)) {
        状态.问题.push_back("模组文件夹不能是链接");
        return;
    }
    for (fs::recursive_directory_iterator 项(状态.信息.文件夹, 错误), 尾; !错误 && 项 != 尾;
         项.increment(错误)) {
        std::error_code 类型错误;
        if (项->is_symlink(类型错误))
            状态.问题.push_back(项->path().lexically_relative(状态.信息.文件夹).generic_string() +
                                ": 模组里不能有链接");
    }
    if (错误) 状态.问题.push_back("无法读取模组文件夹: " + 错误.message());
}

// Each mod after those it names, otherwise in name order; a mod in a circle of "after"
// cannot be placed.
std::vector<模组状态> 排序(std::vector<模组状态> 模组) {
    std::vector<模组状态> 次序;
    std::vector<bool> 已排(模组.size(), false);
    auto 排好了 = [&](const std::string& id) -> bool {
        for (std::size_t i = 0; i < 模组.size(); ++i)
            if (模组[i].信息.id == id) return 已排[i];
        return true;  // not there: left out when it loads, with a problem saying so
    };
    for (bool 有进展 = true; 有进展;) {
        有进展 = false;
        for (std::size_t i = 0; i < 模组.size(); ++i) {
            if (已排[i] || !std::ranges::all_of(模组[i].信息.之后, 排好了)) continue;
            已排[i] = 有进展 = true;
            次序.push_back(模组[i]);
            break;
        }
    }
    for (std::size_t i = 0; i < 模组.size(); ++i) {
        if (已排[i]) continue;
        模组[i].问题.push_back("mod.json: \"after\" 与其他模组互相要求先载入");
        次序.push_back(std::move(模组[i]));
    }
    return 次序;
}

std::vector<模组状态>& 本次模组() {
    static std::vector<模组状态> 模组;
    return 模组;
}

}  // namespace

namespace 模组目录 {

std::string 文件夹() {
    if (const char* 指定 = std::getenv("XUANMING_MODS_DIR"); 指定 && *指定) return 指定;
    return engine::paths::join(engine::paths::persistent_data(), "mods");
}

模组状态 读取(const std::string& 文件夹, const std::string& 游戏版本) {
    模组状态 状态;
    状态.信息.文件夹 = 文件夹;
    状态.信息.id = 状态.信息.名称 = fs::path(文件夹).lexically_normal().filename().string();
    查链接(状态);
    if (状态.问题.empty()) 读清单(状态, 游戏版本);
    return 状态;
}

std::vector<模组状态> 找到(const std::string& 文件夹, const std::string& 游戏版本) {
    std::error_code 错误;
    if (!fs::is_directory(文件夹, 错误)) return {};
    std::vector<std::string> 子文件夹;
    for (fs::directory_iterator 项(文件夹, 错误), 尾; !错误 && 项 != 尾; 项.increment(错误)) {
        std::error_code 类型错误;
        if (项->is_directory(类型错误)) 子文件夹.push_back(项->path().string());
    }
    std::ranges::sort(子文件夹);
    std::vector<模组状态> 模组;
    for (const std::string& 子 : 子文件夹) {
        模组状态 状态 = 读取(子, 游戏版本);
        for (const 模组状态& 先前 : 模组)
            if (先前.信息.id == 状态.信息.id)
                状态.问题.push_back("mod.json: id \"" + 状态.信息.id + "\" 已由模组 " +
                                    先前.信息.名称 + " 使用");
        模组.push_back(std::move(状态));
    }
    return 排序(std::move(模组));
}

const std::vector<模组状态>& 本次() {
    return 本次模组();
}

void 记下本次(std::vector<模组状态> 模组) {
    本次模组() = std::move(模组);
}

}  // namespace 模组目录
