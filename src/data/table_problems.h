#pragma once
// Collects the problems of one content table file, each with its place in the file, so a
// table is read to its end and every problem is reported at once.
#include <string>
#include <utility>

#include "data/load_problem.h"

class 表格问题 {
  public:
    explicit 表格问题(std::string 文件) : 文件_(std::move(文件)) {}

    void 报告(std::string 位置, std::string 说明) {
        问题_.push_back({文件_, {}, std::move(位置), std::move(说明)});
    }
    bool 有问题() const { return !问题_.empty(); }
    加载问题列表 取出() { return std::move(问题_); }

  private:
    std::string 文件_;
    加载问题列表 问题_;
};
