#include "meta/reward_tables.h"

#include <algorithm>
#include <set>

#include "data/definition_store.h"
#include "data/item_definition.h"
#include "data/static_tools.h"
#include "engine/format.h"
#include "engine/json.h"
#include "engine/paths.h"

namespace {

using engine::json::Json;

struct 读取器 {
    const std::string& 文件;
    const 定义库& 定义;
    加载问题列表& 问题;

    void 报告(const std::string& 位置, const std::string& 说明) {
        问题.push_back({文件, {}, 位置, 说明});
    }

    template <class T>
    T 取(const Json& 记录, const std::string& 位置, const char* 字段, T 默认) {
        if (!记录.is_object() || !记录.contains(字段)) {
            报告(位置 + "/" + 字段, "缺少此项");
            return 默认;
        }
        try {
            return 记录.at(字段).get<T>();
        } catch (const Json::exception&) {
            报告(位置 + "/" + 字段, "类型不对");
            return 默认;
        }
    }

    // The kind, the amount and the item; false when the kind is not one of `可付`.
    template <class T>
    void 读奖励(const Json& 记录, const std::string& 位置, std::set<int> 可付, T& 奖励) {
        const int 类型 = 取<int>(记录, 位置, "类型", -1);
        if (!可付.contains(类型)) 报告(位置 + "/类型", "此奖励不能发放这一类型");
        奖励.类型 = static_cast<奖励类型>(类型);
        奖励.改变值 = 取<int>(记录, 位置, "改变值", 0);
        if (奖励.改变值 < 0) 报告(位置 + "/改变值", "应不小于 0");
        const bool 要物品 = 类型 == 0 || 类型 == 3;
        if (!要物品) return;
        const auto 名 = 取<std::string>(记录, 位置, "奖励物品", {});
        奖励.奖励物品 = 定义.查找<物品数据>(名);
        if (!奖励.奖励物品) 报告(位置 + "/奖励物品", "找不到物品 \"" + 名 + "\"");
    }

    const Json* 列表(const Json& 根, const char* 键) {
        if (根.is_object() && 根.contains(键) && 根[键].is_array()) return &根[键];
        报告(std::string("/") + 键, "应为数组");
        return nullptr;
    }
};

Json 读文件(const std::string& 文件, 加载问题列表& 问题) {
    auto 结果 = engine::json::load_file(engine::paths::content_file(文件));
    if (!结果.value) 问题.push_back({文件, {}, {}, 结果.error});
    return 结果.value ? *结果.value : Json();
}

// SHA-256 has 32 bytes, hence 64 hex digits. Upper case is refused because digests are later
// compared as exact text.
bool 是摘要(const std::string& s) {
    return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

账单 应付(const 广告奖励& 奖励) {
    账单 单{.目 = 账目::里程碑奖励};
    const auto 彩色名 = [&] {
        return 静态工具::品阶颜色的物品名称(奖励.奖励物品->品阶, 奖励.奖励物品->物品名);
    };
    switch (奖励.类型) {
        case 奖励类型::物品:
            单.入库 = {奖励.奖励物品};
            单.提示 = {"获得物品：" + 彩色名()};
            break;
        case 奖励类型::属性点:
            单.天命点 = 奖励.改变值;
            单.提示 = {engine::format("获得天命点点：{0}", 奖励.改变值)};
            break;
        case 奖励类型::灵石:
            单.收支 = 奖励.改变值;
            单.提示 = {engine::format("获得灵石：{0}", 奖励.改变值)};
            break;
        case 奖励类型::物品和灵石:
            单.收支 = 奖励.改变值;
            单.入库 = {奖励.奖励物品};
            单.提示 = {engine::format("获得物品：{0}和灵石：{1}", 彩色名(), 奖励.改变值)};
            break;
        case 奖励类型::容器:
            break;
    }
    return 单;
}

账单 应付(const 兑换奖励& 奖励) {
    账单 单{.目 = 账目::兑换码奖励};
    switch (奖励.类型) {
        case 奖励类型::物品:
            单.入库.assign(static_cast<std::size_t>(std::max(奖励.改变值, 0)), 奖励.奖励物品);
            break;
        case 奖励类型::灵石:
        case 奖励类型::物品和灵石:
            if (奖励.类型 == 奖励类型::物品和灵石) 单.入库 = {奖励.奖励物品};
            单.收支 = 奖励.改变值;
            单.后提示 = {engine::format("获得灵石: {0}", 奖励.改变值)};
            break;
        case 奖励类型::属性点:
        case 奖励类型::容器:
            break;
    }
    return 单;
}

加载问题列表 广告奖励表::加载(const std::string& 文件, const 定义库& 定义, 广告奖励表& 结果) {
    加载问题列表 问题;
    广告奖励表 表;
    读取器 r{文件, 定义, 问题};
    const Json 根 = 读文件(文件, 问题);
    if (!问题.empty()) return 问题;
    const Json* 项 = r.列表(根, "广告奖励组");
    for (std::size_t i = 0; 项 && i < 项->size(); ++i) {
        const std::string 位置 = "/广告奖励组/" + std::to_string(i);
        广告奖励 奖励;
        奖励.广告次数 = r.取<int>((*项)[i], 位置, "广告次数", 0);
        if (奖励.广告次数 <= 0) r.报告(位置 + "/广告次数", "应大于 0");
        r.读奖励((*项)[i], 位置, {0, 1, 2, 3}, 奖励);
        表.列表.push_back(奖励);
    }
    if (问题.empty()) 结果 = std::move(表);
    return 问题;
}

加载问题列表 兑换码表::加载(const std::string& 文件, const 定义库& 定义, 兑换码表& 结果) {
    加载问题列表 问题;
    兑换码表 表;
    读取器 r{文件, 定义, 问题};
    const Json 根 = 读文件(文件, 问题);
    if (!问题.empty()) return 问题;
    const Json* 项 = r.列表(根, "兑换码奖励");
    std::set<std::string> 已有;
    for (std::size_t i = 0; 项 && i < 项->size(); ++i) {
        const std::string 位置 = "/兑换码奖励/" + std::to_string(i);
        兑换奖励 奖励;
        奖励.兑换码摘要 = r.取<std::string>((*项)[i], 位置, "兑换码摘要", {});
        if (!是摘要(奖励.兑换码摘要))
            r.报告(位置 + "/兑换码摘要", "应为兑换码的 SHA-256：64 位小写十六进制数字");
        else if (!已有.insert(奖励.兑换码摘要).second)
            r.报告(位置 + "/兑换码摘要", "同一兑换码出现两次");
        r.读奖励((*项)[i], 位置, {0, 2, 3}, 奖励);
        表.列表.push_back(奖励);
    }
    if (问题.empty()) 结果 = std::move(表);
    return 问题;
}
