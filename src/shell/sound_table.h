#pragma once
// Which synthesised clip each of the audio manager's named effects plays, read once from
// content/ui/sounds.json ({"音效": {"出红音效": "reveal_red", ...}}). A missing or broken
// file leaves those effects silent, with one error line, never stops the game.
#include <map>
#include <string>

class 声音表 {
  public:
    // The table of the shipped content, read on first use.
    static const 声音表& 内容();
    // Reads a table file; problems are logged and leave the table empty.
    static 声音表 读取(const std::string& 文件);

    // The clip name set for one of the manager's effect fields ("" when none).
    std::string 音效名(const std::string& 字段) const;

  private:
    std::map<std::string, std::string> 音效_;
};
