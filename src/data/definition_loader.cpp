#include "data/definition_loader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "data/definition_kinds.h"
#include "data/load_context.h"
#include "data/record_reader.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/parallel.h"

namespace fs = std::filesystem;

namespace {

struct 定义文件 {
    std::string 路径;        // the folder joined with the relative path
    std::string 显示;        // as reported: relative to the folder's parent, the content root
    std::string 种类文件夹;  // first component of the relative path
};

std::string 已知种类() {
    std::string 文本;
    for (const 定义种类& 种类 : 定义种类表())
        文本 += (文本.empty() ? "" : "、") + std::string(种类.文件夹);
    return 文本;
}

// The *.json files under one folder, in path order.
std::vector<定义文件> 列出文件(const 定义来源& 来源, 加载上下文& 上下文) {
    const std::string& 文件夹 = 来源.文件夹;
    const fs::path 显示 = 来源.显示.empty() ? fs::path(文件夹).filename() : fs::path(来源.显示);
    std::vector<定义文件> 文件;
    std::error_code 错误;
    if (!fs::is_directory(文件夹, 错误)) {
        上下文.报告文件(文件夹, "找不到定义文件夹");
        return 文件;
    }
    for (fs::recursive_directory_iterator 项(文件夹, 错误), 尾; !错误 && 项 != 尾;
         项.increment(错误)) {
        std::error_code 类型错误;  // a link in a loop or to nothing is no definitions file
        if (!项->is_regular_file(类型错误) || 项->path().extension() != ".json") continue;
        const fs::path 相对 = 项->path().lexically_relative(文件夹);
        文件.push_back({(fs::path(文件夹) / 相对).generic_string(), (显示 / 相对).generic_string(),
                        相对.has_parent_path() ? 相对.begin()->generic_string() : std::string{}});
    }
    if (错误) 上下文.报告文件(文件夹, "无法读取定义文件夹: " + 错误.message());
    std::ranges::sort(文件, {}, &定义文件::路径);
    return 文件;
}

const 定义种类* 查找种类(const std::string& 文件夹) {
    for (const 定义种类& 种类 : 定义种类表()) {
        if (种类.文件夹 == 文件夹) return &种类;
    }
    return nullptr;
}

// The names a file that cannot be parsed would have defined, found in its text: the
// problems that name them follow from that file alone.
void 记下未载入名称(const std::string& 路径, 加载上下文& 上下文) {
    static constexpr std::string_view 名称键[]{"资源名",   "物品名",   "名称",    "buff名称",
                                               "配方名称", "模板名称", "容器名称"};
    const std::string 文本 = engine::files::read_text(路径).value_or("");
    for (std::size_t 键起 = 文本.find('"'); 键起 != std::string::npos;) {
        const std::size_t 键止 = 文本.find('"', 键起 + 1);
        if (键止 == std::string::npos) return;
        const std::string_view 键 = std::string_view(文本).substr(键起 + 1, 键止 - 键起 - 1);
        std::size_t 值起 = 文本.find_first_not_of(" \t\r\n", 键止 + 1);
        if (值起 != std::string::npos && 文本[值起] == ':' &&
            std::ranges::find(名称键, 键) != std::end(名称键)) {
            值起 = 文本.find_first_not_of(" \t\r\n", 值起 + 1);
            if (值起 == std::string::npos) return;
            if (文本[值起] == '"') {
                const std::size_t 值止 = 文本.find('"', 值起 + 1);
                if (值止 == std::string::npos) return;
                上下文.未载入(文本.substr(值起 + 1, 值止 - 值起 - 1));
                键起 = 文本.find('"', 值止 + 1);
                continue;
            }
        }
        键起 = 文本.find('"', 键止 + 1);
    }
}

void 读取记录(const nlohmann::json& 记录, const std::string& 文件, std::string 指针,
              const 定义种类& 种类, 加载上下文& 上下文) {
    记录读取器 读取器(记录, 上下文, {文件, "", std::move(指针)});
    if (!读取器.是对象()) {
        上下文.报告(读取器.来源(), "", "应为对象（一条定义记录）");
        return;
    }
    std::string 资源名;
    读取器.读("资源名", 资源名, 字段要求::必需);
    读取器.命名(资源名);
    std::string 备注;  // free text for authors
    读取器.读("备注", 备注);
    种类.读取(读取器);
    读取器.检查未知字段();
}

// One file read into a context of its own (its records waiting to be stored).
加载上下文 读取文件(const 定义文件& 文件) {
    加载上下文 上下文;
    const 定义种类* 种类 = 查找种类(文件.种类文件夹);
    if (!种类) {
        上下文.报告文件(文件.显示, "不在已知的种类文件夹中（" + 已知种类() + "）");
        return 上下文;
    }
    engine::json::ParseResult 结果 = engine::json::load_file(文件.路径);
    if (!结果.value) {
        // The parser's message starts with the path, which the report already shows.
        std::string 原因 = std::move(结果.error);
        if (原因.starts_with(文件.路径 + ": ")) 原因.erase(0, 文件.路径.size() + 2);
        上下文.报告文件(文件.显示, "JSON 解析失败: " + 原因);
        记下未载入名称(文件.路径, 上下文);
        return 上下文;
    }
    const nlohmann::json& 内容 = *结果.value;
    if (!内容.is_array()) {
        读取记录(内容, 文件.显示, "", *种类, 上下文);
        return 上下文;
    }
    for (std::size_t i = 0; i < 内容.size(); ++i)
        读取记录(内容[i], 文件.显示, "/" + std::to_string(i), *种类, 上下文);
    return 上下文;
}

// Threads of their own parse and read the files, a few at once; the files are taken into
// the load here in path order, so problems and duplicates come out as from one pass.
constexpr std::size_t kReaders = 3;

}  // namespace

定义加载结果 加载定义(const std::vector<定义来源>& 来源列表) {
    auto 库 = std::make_unique<定义库>();
    加载上下文 上下文;
    for (const 定义来源& 来源 : 来源列表) {
        if (!来源.可替换.empty())
            上下文.允许替换(
                来源.显示.empty() ? fs::path(来源.文件夹).filename().string() : 来源.显示,
                来源.可替换);
        const std::vector<定义文件> 文件 = 列出文件(来源, 上下文);
        engine::MadeAhead<加载上下文> 读出(
            文件.size(), [&文件](std::size_t i) { return 读取文件(文件[i]); }, kReaders);
        for (std::size_t i = 0; i < 文件.size(); ++i)
            上下文.并入(读出.take(i), *库);
    }
    上下文.报告未替换();
    上下文.解析全部(*库);
    for (const 定义种类& 种类 : 定义种类表())
        种类.检查(*库, 上下文);
    if (!上下文.有问题()) return {std::move(库), {}, nullptr, {}};
    加载问题列表 问题 = 上下文.取出问题();
    标记连带问题(问题, 上下文.未载入名称());
    return {nullptr, std::move(问题), std::move(库), 上下文.未载入名称()};
}
