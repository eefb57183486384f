#pragma once
// Which synthesised clip each of the audio manager's named effects plays, read from
// content/ui/sounds.json ({"音效": {"出红音效": "reveal_red", ...}}); every effect is
// named and every clip has its description under content/audio/.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "data/load_problem.h"

class 声音表 {
  public:
    // The effect fields of the audio manager.
    static constexpr std::array<std::string_view, 4> 效果{"出红音效", "出金音效", "出紫音效",
                                                          "卖出音效"};

    // The shipped table (see data/content_table.h).
    static const 声音表& 内容();
    static std::string 默认文件();
    // Reads a table file, every problem listed; on any problem 结果 is left as it was.
    static 加载问题列表 加载(const std::string& 文件, 声音表& 结果);

    // Empty when content/audio/ describes a clip of that name; otherwise the problem, with
    // the nearest clip there is.
    static std::string 音效问题(const std::string& 名);

    // The clip name set for one of the manager's effect fields ("" when none).
    std::string 音效名(const std::string& 字段) const;

  private:
    std::map<std::string, std::string> 音效_;
};
