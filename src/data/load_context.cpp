#include "data/load_context.h"

#include <algorithm>
#include <iterator>
#include <utility>

void 加载上下文::报告(const 记录来源& 来源, std::string_view 字段, std::string 说明) {
    问题_.push_back({来源.文件, 来源.资源名, 来源.指针 + std::string(字段), std::move(说明)});
}

void 加载上下文::报告(const void* 记录, std::string_view 字段, std::string 说明) {
    if (const 记录来源* 出处 = 来源(记录)) {
        报告(*出处, 字段, std::move(说明));
    } else {
        问题_.push_back({"", "", std::string(字段), std::move(说明)});
    }
}

void 加载上下文::报告文件(const std::string& 文件, std::string 说明) {
    问题_.push_back({文件, "", "", std::move(说明)});
}

bool 加载上下文::已报告(const void* 记录, std::string_view 字段) const {
    const 记录来源* 出处 = 来源(记录);
    if (!出处) return false;
    const std::string 位置 = 出处->指针 + std::string(字段);
    return std::ranges::any_of(
        问题_, [&](const 加载问题& 问题) { return 问题.文件 == 出处->文件 && 问题.位置 == 位置; });
}

bool 加载上下文::替换(const std::string& 文件, const std::string& 先前文件,
                      const std::string& 资源名) {
    for (auto& [前缀, 名称] : 可替换_)
        if (文件.starts_with(前缀) && !先前文件.starts_with(前缀) && 名称.erase(资源名))
            return true;
    return false;
}

void 加载上下文::报告未替换() {
    for (const auto& [前缀, 名称] : 可替换_) {
        std::vector<std::string> 余下(名称.begin(), 名称.end());
        std::ranges::sort(余下);
        for (const std::string& 名 : 余下)
            报告文件(前缀.substr(0, 前缀.size() - 1),
                     "replaces 列出的 \"" + 名 + "\" 没有可替换的记录");
    }
}

void 加载上下文::登记来源(const void* 记录, 记录来源 来源) {
    来源_.insert_or_assign(记录, std::move(来源));
}

const 记录来源* 加载上下文::来源(const void* 记录) const {
    auto 位置 = 来源_.find(记录);
    return 位置 == 来源_.end() ? nullptr : &位置->second;
}

void 加载上下文::解析全部(const 定义库& 库) {
    // A step must not call 稍后解析 here: growing 待解析_ would invalidate this loop.
    for (auto& 步骤 : 待解析_)
        步骤(库, *this);
    待解析_.clear();
}

void 加载上下文::并入(加载上下文 文件, 定义库& 库) {
    std::size_t 已并 = 0;
    auto 并入问题 = [&](std::size_t 止) {
        for (; 已并 < 止; ++已并)
            问题_.push_back(std::move(文件.问题_[已并]));
    };
    for (auto& [之前问题数, 步骤] : 文件.收录_) {
        并入问题(之前问题数);
        步骤(库, *this);
    }
    并入问题(文件.问题_.size());
    for (auto& [记录, 来源] : 文件.来源_)
        来源_.insert_or_assign(记录, std::move(来源));
    未载入名称_.merge(文件.未载入名称_);
    std::move(文件.待解析_.begin(), 文件.待解析_.end(), std::back_inserter(待解析_));
    std::move(文件.保留_.begin(), 文件.保留_.end(), std::back_inserter(保留_));
}
