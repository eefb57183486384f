#include "data/record_reader.h"

#include <algorithm>
#include <limits>

#include "engine/json.h"

using nlohmann::json;

namespace {
std::string_view 类型名(const json& 值) {
    switch (值.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "对象";
        case json::value_t::array:
            return "数组";
        case json::value_t::string:
            return "字符串";
        case json::value_t::boolean:
            return "布尔值";
        case json::value_t::number_float:
            return "小数";
        default:
            return "整数";
    }
}

bool 是整数(const json& 值) {
    if (!值.is_number_integer()) return false;
    // Unsigned values are compared as such, because a very large one would turn negative as int64.
    // 3000000000 is refused here rather than cut down to an int.
    if (值.is_number_unsigned()) return 值.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    const auto 数 = 值.get<std::int64_t>();
    return 数 >= std::numeric_limits<int>::min() && 数 <= std::numeric_limits<int>::max();
}
}  // namespace

template <>
std::string_view 定义种类名称<功法数据>() {
    return "功法数据";
}
template <>
std::string_view 定义种类名称<buff数据>() {
    return "buff数据";
}
template <>
std::string_view 定义种类名称<被动效果>() {
    return "被动效果";
}
template <>
std::string_view 定义种类名称<容器数据>() {
    return "容器数据";
}
template <>
std::string_view 定义种类名称<敌人模板>() {
    return "敌人模板";
}
template <>
std::string_view 定义种类名称<EnemyTemplateGroup>() {
    return "敌人组";
}
template <>
std::string_view 定义种类名称<配方数据>() {
    return "配方数据";
}
template <>
std::string_view 定义种类名称<地图模板>() {
    return "地图模板";
}
template <>
std::string_view 定义种类名称<幻境数据>() {
    return "幻境数据";
}
template <>
std::string_view 定义种类名称<事件数据>() {
    return "事件数据";
}

记录读取器::记录读取器(const json& 记录, 加载上下文& 上下文, 记录来源 来源)
    : 记录_(记录), 上下文_(上下文), 来源_(std::move(来源)) {}

bool 记录读取器::是对象() const {
    return 记录_.is_object();
}

const json* 记录读取器::取(std::string_view 字段, 字段要求 要求) {
    if (!是对象()) return nullptr;
    auto 位置 = 记录_.find(字段);
    // Noted before the null test, so a field written as null counts as known and is not reported
    // by 检查未知字段.
    if (位置 != 记录_.end()) 已读_.push_back(&*位置);
    if (位置 == 记录_.end() || 位置->is_null()) {
        if (要求 == 字段要求::必需) 上下文_.报告(来源_, 指针(字段), "缺少必需字段");
        return nullptr;
    }
    return &*位置;
}

void 记录读取器::类型错误(std::string_view 字段, std::string_view 期望) {
    const json* 值 =
        记录_.is_object() && 记录_.contains(字段) ? &记录_.at(std::string(字段)) : nullptr;
    上下文_.报告(来源_, 指针(字段),
                 "应为" + std::string(期望) + (值 ? "，实为" + std::string(类型名(*值)) : ""));
}

void 记录读取器::读(std::string_view 字段, int& 目标, 字段要求 要求) {
    const json* 值 = 取(字段, 要求);
    if (!值) return;
    // A number written with a fraction, even 2.0, is stored by the parser as a float and refused.
    if (是整数(*值)) {
        目标 = 值->get<int>();
    } else {
        类型错误(字段, "整数");
    }
}

void 记录读取器::读(std::string_view 字段, bool& 目标) {
    const json* 值 = 取(字段, 字段要求::可选);
    if (!值) return;
    if (值->is_boolean()) {
        目标 = 值->get<bool>();
    } else {
        类型错误(字段, "布尔值");
    }
}

void 记录读取器::读(std::string_view 字段, float& 目标) {
    const json* 值 = 取(字段, 字段要求::可选);
    if (!值) return;
    if (值->is_number()) {
        目标 = 值->get<float>();
    } else {
        类型错误(字段, "数字");
    }
}

void 记录读取器::读(std::string_view 字段, std::string& 目标, 字段要求 要求) {
    const json* 值 = 取(字段, 要求);
    if (!值) return;
    if (!值->is_string()) return 类型错误(字段, "字符串");
    目标 = 值->get<std::string>();
    // The empty string has already been stored; 引用 relies on seeing it empty to register no
    // reference.
    if (目标.empty() && 要求 == 字段要求::必需) 上下文_.报告(来源_, 指针(字段), "不能为空");
}

void 记录读取器::读(std::string_view 字段, std::vector<int>& 目标) {
    const json* 值 = 取(字段, 字段要求::可选);
    if (!值) return;
    if (!值->is_array()) return 类型错误(字段, "整数数组");
    // The array replaces the default instead of adding to it. Wrong entries are dropped, so [1,
    // "x", 3] gives {1, 3} and a report at index 1.
    目标.clear();
    for (std::size_t i = 0; i < 值->size(); ++i) {
        const json& 元素 = (*值)[i];
        if (是整数(元素)) {
            目标.push_back(元素.get<int>());
        } else {
            上下文_.报告(来源_, 指针(字段) + "/" + std::to_string(i),
                         "应为整数，实为" + std::string(类型名(元素)));
        }
    }
}

std::vector<std::string> 记录读取器::名称数组(std::string_view 字段, const json& 值) {
    std::vector<std::string> 结果;
    if (!值.is_array()) {
        类型错误(字段, "字符串数组");
        return 结果;
    }
    for (std::size_t i = 0; i < 值.size(); ++i) {
        const json& 元素 = 值[i];
        if (元素.is_string() && !元素.get_ref<const std::string&>().empty()) {
            结果.push_back(元素.get<std::string>());
        } else {
            上下文_.报告(来源_, 指针(字段) + "/" + std::to_string(i), "应为非空字符串");
            // A wrong entry keeps its slot as "", so later names stay at their index in the file.
            // 引用列表 turns it into a nullptr at the same place.
            结果.emplace_back();
        }
    }
    return 结果;
}

void 记录读取器::读(std::string_view 字段, std::vector<std::string>& 目标) {
    if (const json* 值 = 取(字段, 字段要求::可选)) 目标 = 名称数组(字段, *值);
}

bool 记录读取器::枚举值(std::string_view 字段, const std::string_view* 名称, std::size_t 数量,
                        int& 结果) {
    const json* 值 = 取(字段, 字段要求::可选);
    if (!值) return false;
    if (值->is_string()) {
        for (std::size_t i = 0; i < 数量; ++i) {
            if (名称[i] == 值->get_ref<const std::string&>()) {
                结果 = static_cast<int>(i);
                return true;
            }
        }
    } else if (是整数(*值) && 值->get<int>() >= 0 &&
               static_cast<std::size_t>(值->get<int>()) < 数量) {
        结果 = 值->get<int>();
        return true;
    }
    // Reached by an unknown name, a number out of range or another type. With four names, 3 is
    // accepted and 4 ends here; the message lists the allowed names.
    std::string 可选值;
    for (std::size_t i = 0; i < 数量; ++i)
        可选值 += (i ? "、" : "") + std::string(名称[i]);
    上下文_.报告(来源_, 指针(字段), "应为以下之一: " + 可选值);
    return false;
}

记录读取器 记录读取器::子读取器(const json& 值, const std::string& 相对指针) const {
    // The copy carries the 资源名 known at this moment, so 命名 must be called before embedded records
    // are read. With the record at "/2", a child at "/节点/0" reports under "/2/节点/0".
    记录来源 子来源 = 来源_;
    子来源.指针 += 相对指针;
    return 记录读取器(值, 上下文_, std::move(子来源));
}

std::optional<记录读取器> 记录读取器::子记录(std::string_view 字段) {
    const json* 值 = 取(字段, 字段要求::可选);
    if (!值) return std::nullopt;
    if (!值->is_object()) {
        类型错误(字段, "对象");
        return std::nullopt;
    }
    return 子读取器(*值, 指针(字段));
}

std::vector<记录读取器> 记录读取器::子记录数组(std::string_view 字段) {
    std::vector<记录读取器> 结果;
    const json* 值 = 取(字段, 字段要求::可选);
    if (!值) return 结果;
    if (!值->is_array()) {
        类型错误(字段, "对象数组");
        return 结果;
    }
    for (std::size_t i = 0; i < 值->size(); ++i) {
        const std::string 相对 = 指针(字段) + "/" + std::to_string(i);
        if (!(*值)[i].is_object()) {
            上下文_.报告(来源_, 相对, "应为对象，实为" + std::string(类型名((*值)[i])));
        }
        // An element that is not an object still gets a reader, keeping readers and elements
        // paired by index. Its reads return at once in 取 without further reports, so the target
        // element stays at its defaults.
        结果.push_back(子读取器((*值)[i], 相对));
    }
    return 结果;
}

void 记录读取器::检查未知字段() {
    if (!是对象() || 全部已读_) return;
    for (const auto& [键, 值] : 记录_.items()) {
        // Fields are matched by address, not by name, so the JSON document must stay alive and
        // unchanged while the reader is in use.
        if (std::find(已读_.begin(), 已读_.end(), &值) == 已读_.end())
            上下文_.报告(来源_, 指针(键), "未知字段");
    }
}

void 记录读取器::忽略其余字段() {
    全部已读_ = true;
}
