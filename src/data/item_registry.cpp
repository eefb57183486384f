#include "data/item_registry.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace {
// Stores every record of a table under its key; a later record with the same key
// replaces an earlier one, as the records are enumerated.
template <class T, class 键函数>
void 建立字典(std::unordered_map<std::string, const T*>& 字典, const 定义表<T>& 表, 键函数 键,
              std::string_view 日志格式) {
    // Cleared first, since names the new load lacks would otherwise keep pointing at records of
    // the previous store.
    字典.clear();
    for (const T* 记录 : 表.全部())
        字典.insert_or_assign(键(*记录), 记录);
    // Counts distinct keys, so two records sharing a name are logged as one.
    engine::log::info(engine::format(日志格式, 字典.size()));
}

template <class T>
const T* 查找(const std::unordered_map<std::string, const T*>& 字典, std::string_view id,
              std::string_view 错误前缀) {
    auto 位置 = 字典.find(std::string(id));
    if (位置 != 字典.end()) return 位置->second;
    engine::log::error(std::string(错误前缀) + std::string(id));
    return nullptr;
}
}  // namespace

物品数据管理器& 物品数据管理器::实例() {
    static 物品数据管理器 管理器;
    return 管理器;
}

// Starts with an empty store so that 定义() can dereference 库_ before any load.
物品数据管理器::物品数据管理器() : 库_(std::make_unique<定义库>()) {}

物品数据管理器::~物品数据管理器() = default;

加载问题列表 物品数据管理器::初始化() {
    return 加载(engine::paths::join(engine::paths::content(), "definitions"));
}

加载问题列表 物品数据管理器::加载(const std::vector<std::string>& 文件夹列表) {
    std::vector<定义来源> 来源;
    for (const std::string& 文件夹 : 文件夹列表)
        来源.push_back({文件夹, {}, {}});
    return 加载(来源);
}

加载问题列表 物品数据管理器::加载(const std::vector<定义来源>& 来源列表) {
    定义加载结果 结果 = 加载定义(来源列表);
    if (!结果.库) {
        // The caller reports the problems: with the rest of the content, each once.
        engine::log::info(engine::format("定义加载失败，共 {0} 个问题", 结果.问题.size()));
        加载问题列表 问题 = std::move(结果.问题);
        失败_ = std::make_unique<定义加载结果>(std::move(结果));
        return 问题;
    }
    失败_.reset();
    // Definitions live for the whole process: whatever still points into the previous
    // load (a test's earlier fixture) stays valid.
    旧库_.push_back(std::move(库_));
    库_ = std::move(结果.库);
    加载所有物品数据();
    加载所有功法数据();
    加载所有buff数据();
    加载所有配方数据();
    return {};
}

void 物品数据管理器::加载所有物品数据() {
    建立字典(
        _物品数据字典, 库_->物品, [](const 物品数据& d) { return d.物品名; },
        "已加载 {0} 个物品数据");
}

void 物品数据管理器::加载所有功法数据() {
    建立字典(
        _功法数据字典, 库_->功法, [](const 功法数据& d) { return d.名称; },
        "已加载 {0} 个功法数据");
}

void 物品数据管理器::加载所有buff数据() {
    建立字典(
        _buff数据字典, 库_->buff, [](const buff数据& d) { return d.buff名称; },
        "已加载 {0} 个buff数据");
}

void 物品数据管理器::加载所有配方数据() {
    建立字典(
        _配方数据字典, 库_->配方, [](const 配方数据& d) { return d.配方名称; },
        "已加载 {0} 个配方数据");
}

const 物品数据* 物品数据管理器::获取物品数据(std::string_view id) const {
    return 查找(_物品数据字典, id, "找不到物品数据: ");
}

const 功法数据* 物品数据管理器::获取功法数据(std::string_view id) const {
    return 查找(_功法数据字典, id, "找不到功法数据: ");
}

const buff数据* 物品数据管理器::获取buff数据(std::string_view id) const {
    return 查找(_buff数据字典, id, "找不到buff数据: ");
}

const 配方数据* 物品数据管理器::获取配方数据(std::string_view id) const {
    return 查找(_配方数据字典, id, "找不到配方数据: ");
}
