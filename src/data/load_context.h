#pragma once
// The one context of a definition load: where every record came from, the references
// waiting for the second phase, and every problem found by any phase.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/load_problem.h"

struct 定义库;

// Where a record (or a nested part of one) was authored.
struct 记录来源 {
    std::string 文件;
    std::string 资源名;
    std::string 指针;  // JSON pointer of the record inside its file
};

class 加载上下文 {
  public:
    // A problem at 字段 (a JSON pointer relative to the record, may be empty).
    void 报告(const 记录来源& 来源, std::string_view 字段, std::string 说明);
    // A problem with a record already in the store, found by its origin.
    void 报告(const void* 记录, std::string_view 字段, std::string 说明);
    void 报告文件(const std::string& 文件, std::string 说明);
    // A problem was reported at 字段 of 记录 already (a reference that could not be
    // resolved, say): a check that finds it empty has nothing to add.
    bool 已报告(const void* 记录, std::string_view 字段) const;

    void 登记来源(const void* 记录, 记录来源 来源);
    const 记录来源* 来源(const void* 记录) const;

    // Keeps a record that could not be stored alive until the load ends, since pending
    // references may still point into it.
    void 保留(std::shared_ptr<void> 记录) { 保留_.push_back(std::move(记录)); }

    // References are resolved once every file has been read.
    using 解析步骤 = std::function<void(const 定义库&, 加载上下文&)>;
    void 稍后解析(解析步骤 步骤) { 待解析_.push_back(std::move(步骤)); }
    void 解析全部(const 定义库& 库);

    // Files are read several at once, each into a context of its own, whose records wait
    // to be stored. 并入 stores them and takes the file's problems and pending references
    // in the order they came, as if the file had been read into this context: a duplicate
    // 资源名 is found against every earlier file, and reported where it was read.
    using 收录步骤 = std::function<void(定义库&, 加载上下文&)>;
    void 稍后收录(收录步骤 步骤) { 收录_.push_back({问题_.size(), std::move(步骤)}); }
    void 并入(加载上下文 文件, 定义库& 库);

    // The names a file that could not be read would have defined: problems naming them
    // follow from that file alone.
    void 未载入(std::string 名称) { 未载入名称_.insert(std::move(名称)); }
    const std::unordered_set<std::string>& 未载入名称() const { return 未载入名称_; }

    // The records of files under 前缀 (as problems name them) may take the place of an
    // earlier folder's records of these 资源名.
    void 允许替换(std::string 前缀, std::unordered_set<std::string> 名称) {
        可替换_.emplace_back(std::move(前缀) + "/", std::move(名称));
    }
    // Whether a record of 文件 may replace 先前 (read from 先前文件) under 资源名; a name
    // replaces once.
    bool 替换(const std::string& 文件, const std::string& 先前文件, const std::string& 资源名);
    // Every name allowed to replace that replaced nothing (a slip, or a record the game no
    // longer has) is a problem of its folder.
    void 报告未替换();

    bool 有问题() const { return !问题_.empty(); }
    const 加载问题列表& 问题() const { return 问题_; }
    加载问题列表 取出问题() { return std::move(问题_); }

  private:
    加载问题列表 问题_;
    std::unordered_map<const void*, 记录来源> 来源_;
    std::unordered_set<std::string> 未载入名称_;
    std::vector<std::pair<std::string, std::unordered_set<std::string>>> 可替换_;
    std::vector<解析步骤> 待解析_;
    std::vector<std::shared_ptr<void>> 保留_;
    std::vector<std::pair<std::size_t, 收录步骤>> 收录_;  // with the problems read before each
};
