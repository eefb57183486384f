#pragma once
// The mods a player has added: each a folder holding mod.json and definition files in the
// shipped layout (definitions/items/…), loaded after the shipped content in the order
// their "after" lists give. A mod is outside input: its files are data only, must lie
// inside its own folder (no links), and a mod that is broken in any way is left out
// whole. What was found, and whether each loaded, stays here for the settings panel.
#include <string>
#include <unordered_set>
#include <vector>

struct 模组 {
    std::string 文件夹;  // the mod's own folder
    std::string id;
    std::string 名称;
    std::string 版本;
    std::string 游戏版本;                  // the oldest game version it runs on
    std::vector<std::string> 之后;         // the ids of the mods it needs and loads after
    std::unordered_set<std::string> 替换;  // the 资源名 of earlier records it replaces
};

struct 模组状态 {
    模组 信息;  // as far as mod.json could be read; id and 名称 fall back to the folder's name
    bool 已载入 = false;
    std::vector<std::string> 问题;  // why it was left out
};

namespace 模组目录 {

// The folder the mods are in: $XUANMING_MODS_DIR (--mods sets it), else the data folder's
// mods/.
std::string 文件夹();

// Every mod under 文件夹 (each sub-folder, in name order), in the order they load: a mod
// after those it names in "after". A mod whose mod.json is wrong, which needs a newer
// game, names a mod that is not there or is left out, or holds a link, comes with its
// problems. No folder: no mods.
std::vector<模组状态> 找到(const std::string& 文件夹, const std::string& 游戏版本);
// The one mod in 文件夹 itself (xuanming --check-content DIR).
模组状态 读取(const std::string& 文件夹, const std::string& 游戏版本);

// The mods of this start, for the settings panel.
const std::vector<模组状态>& 本次();
void 记下本次(std::vector<模组状态> 模组);

}  // namespace 模组目录
