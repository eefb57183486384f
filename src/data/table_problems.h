#pragma once
// Collects the problems of one content table file, each with its place in the file, so a
// table is read to its end and every problem is reported at once.
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/load_problem.h"
#include "engine/json.h"

class 表格问题 {
  public:
    // 文件 as it is read; problems name it relative to the content folder.
    explicit 表格问题(const std::string& 文件);

    void 报告(std::string 位置, std::string 说明) {
        问题_.push_back({文件_, {}, std::move(位置), std::move(说明)});
    }
    bool 有问题() const { return !问题_.empty(); }
    加载问题列表 取出() { return std::move(问题_); }

    // The file's JSON object; nothing (and the problem reported) when the file is missing,
    // not JSON or not an object.
    std::optional<engine::json::Json> 读取对象(const std::string& 路径);
    // Reports every key of 对象 outside 已知 ("未知的" + 什么) under 位置.
    void 检查未知键(const engine::json::Json& 对象, std::span<const std::string_view> 已知,
                    const std::string& 位置 = {}, const std::string& 什么 = "表");
    void 检查未知键(const engine::json::Json& 对象, std::initializer_list<std::string_view> 已知,
                    const std::string& 位置 = {}, const std::string& 什么 = "表") {
        检查未知键(对象, std::span(已知.begin(), 已知.size()), 位置, 什么);
    }

  private:
    std::string 文件_;
    加载问题列表 问题_;
};
