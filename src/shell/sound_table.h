#pragma once
// Which synthesised clip plays where: the audio manager's named effects and each scene's
// music list, read once from content/ui/sounds.json. A missing or broken file leaves the
// game silent, with one error line, never stopped.
#include <map>
#include <string>
#include <vector>

class 声音表 {
  public:
    // The table of the shipped content, read on first use.
    static const 声音表& 内容();
    // Reads a table file; problems are logged and leave the table empty.
    static 声音表 读取(const std::string& 文件);

    // The clip name set for one of the manager's effect fields ("" when none).
    std::string 音效名(const std::string& 字段) const;
    // The music clips of a scene (by scene name), possibly none.
    std::vector<std::string> 背景音乐(const std::string& 场景名) const;

  private:
    std::map<std::string, std::string> 音效_;
    std::map<std::string, std::vector<std::string>> 背景音乐_;
};
