#pragma once
// Reads the fields of one JSON record into a definition, reporting every wrong type and
// missing required field to the load context, and every field it was never asked for.
// Used only by the loader's own sources.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/definition_store.h"
#include "data/item_kinds.h"
#include "data/load_context.h"

enum class 字段要求 { 可选, 必需 };

class 记录读取器 {
  public:
    // 来源.指针 is the record's own JSON pointer in its file.
    记录读取器(const nlohmann::json& 记录, 加载上下文& 上下文, 记录来源 来源);

    const 记录来源& 来源() const { return 来源_; }
    // Names the record in every later report (its 资源名).
    void 命名(std::string 资源名) { 来源_.资源名 = std::move(资源名); }
    加载上下文& 上下文() { return 上下文_; }
    // False when the record is not an object (already reported); nothing can be read.
    bool 是对象() const;

    void 读(std::string_view 字段, int& 目标, 字段要求 要求 = 字段要求::可选);
    void 读(std::string_view 字段, bool& 目标);
    void 读(std::string_view 字段, float& 目标);
    // A required string must also be non-empty.
    void 读(std::string_view 字段, std::string& 目标, 字段要求 要求 = 字段要求::可选);
    void 读(std::string_view 字段, std::vector<int>& 目标);
    void 读(std::string_view 字段, std::vector<std::string>& 目标);

    // An enum given by its member name (or its number).
    template <class E, std::size_t N>
    void 读枚举(std::string_view 字段, E& 目标, const std::array<std::string_view, N>& 名称);

    // A reference by the target's 资源名, resolved once every file has been read.
    template <class T>
    void 引用(std::string_view 字段, const T*& 目标, 字段要求 要求 = 字段要求::可选);
    template <class T>
    void 引用列表(std::string_view 字段, std::vector<const T*>& 目标);

    // An embedded record (or an array of them) read by its own reader function.
    template <class E>
    void 对象(std::string_view 字段, E& 目标, void (*读取)(记录读取器&, E&));
    template <class E>
    void 对象数组(std::string_view 字段, std::vector<E>& 目标, void (*读取)(记录读取器&, E&));

    // Reports every field that was never read; call once all fields are read.
    void 检查未知字段();
    // Marks every field as read (a record that cannot be read further).
    void 忽略其余字段();

  private:
    // Readers of the embedded records under 字段 (an object, or an array of objects).
    std::optional<记录读取器> 子记录(std::string_view 字段);
    std::vector<记录读取器> 子记录数组(std::string_view 字段);
    // The field's value, or nullptr when absent (reported when required).
    const nlohmann::json* 取(std::string_view 字段, 字段要求 要求);
    void 类型错误(std::string_view 字段, std::string_view 期望);
    记录读取器 子读取器(const nlohmann::json& 值, const std::string& 相对指针) const;
    std::string 指针(std::string_view 字段) const { return "/" + std::string(字段); }
    // Reads an array of 资源名 strings (reporting wrong entries); empty entries stay "".
    std::vector<std::string> 名称数组(std::string_view 字段, const nlohmann::json& 值);
    bool 枚举值(std::string_view 字段, const std::string_view* 名称, std::size_t 数量, int& 结果);

    template <class T>
    void 登记引用(std::string 相对指针, std::string 名称, const T** 槽);

    const nlohmann::json& 记录_;
    加载上下文& 上下文_;
    记录来源 来源_;
    std::vector<const nlohmann::json*> 已读_;  // the fields asked for (a record has a few dozen)
    bool 全部已读_ = false;
};

// The name of a kind of definition other than an item ("功法数据", "buff数据" ...).
template <class T>
std::string_view 定义种类名称();

// The kind's name in messages ("物品数据", "法宝数据", "buff数据" ...).
template <class T>
std::string_view 种类名称() {
    if constexpr (std::is_base_of_v<物品数据, T>)
        return std::get<物品种类<T>>(物品种类表).名称;
    else
        return 定义种类名称<T>();
}

template <class E, std::size_t N>
void 记录读取器::读枚举(std::string_view 字段, E& 目标,
                        const std::array<std::string_view, N>& 名称) {
    int 结果 = 0;
    if (枚举值(字段, 名称.data(), N, 结果)) 目标 = static_cast<E>(结果);
}

template <class T>
void 记录读取器::登记引用(std::string 相对指针, std::string 名称, const T** 槽) {
    上下文_.稍后解析([来源 = 来源_, 相对指针 = std::move(相对指针), 名称 = std::move(名称), 槽](
                         const 定义库& 库, 加载上下文& 上下文) {
        *槽 = 库.查找<T>(名称);
        if (*槽) return;
        const bool 种类不符 = std::is_base_of_v<物品数据, T> && 库.物品.查找(名称) != nullptr;
        上下文.报告(来源, 相对指针,
                    种类不符 ? "引用的 \"" + 名称 + "\" 不是" + std::string(种类名称<T>())
                             : "找不到引用的" + std::string(种类名称<T>()) + " \"" + 名称 + "\"");
    });
}

template <class T>
void 记录读取器::引用(std::string_view 字段, const T*& 目标, 字段要求 要求) {
    std::string 名称;
    读(字段, 名称, 要求);
    if (!名称.empty()) 登记引用<T>(指针(字段), std::move(名称), &目标);
}

template <class T>
void 记录读取器::引用列表(std::string_view 字段, std::vector<const T*>& 目标) {
    const nlohmann::json* 值 = 取(字段, 字段要求::可选);
    if (!值) return;
    std::vector<std::string> 名称 = 名称数组(字段, *值);
    目标.assign(名称.size(), nullptr);
    for (std::size_t i = 0; i < 名称.size(); ++i) {
        if (!名称[i].empty()) {
            登记引用<T>(指针(字段) + "/" + std::to_string(i), std::move(名称[i]), &目标[i]);
        }
    }
}

template <class E>
void 记录读取器::对象(std::string_view 字段, E& 目标, void (*读取)(记录读取器&, E&)) {
    if (auto 子 = 子记录(字段)) {
        读取(*子, 目标);
        子->检查未知字段();
    }
}

template <class E>
void 记录读取器::对象数组(std::string_view 字段, std::vector<E>& 目标,
                          void (*读取)(记录读取器&, E&)) {
    std::vector<记录读取器> 子 = 子记录数组(字段);
    目标.resize(子.size());  // sized once: pending references point into the elements
    for (std::size_t i = 0; i < 子.size(); ++i) {
        读取(子[i], 目标[i]);
        子[i].检查未知字段();
    }
}
