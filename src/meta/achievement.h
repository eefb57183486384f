#pragma once
// The authored achievements and their progress records. The list lives in
// content/meta/achievements.json; the progress is kept apart from the save, in the stored
// setting "成就进度".
#include <string>
#include <vector>

#include "data/load_problem.h"

struct 定义库;

enum class 成就类型 { 属性达标 = 0, 行为触发 = 1 };

struct 成就 {
    int id = 0;
    std::string 成就名称;
    std::string 描述;
    成就类型 类型 = 成就类型::属性达标;
    std::string 关联属性;  // 属性达标: a name the player's attribute query knows
    int 已完成 = 0;
    int 需要完成 = 0;
    bool 是否完成 = false;
    int 奖励 = 0;  // destiny points
    bool 是否已领取 = false;
    std::string 关联事件名;  // 行为触发: the bus event counted, e.g. "击杀" + an enemy's name
};

struct 成就进度数据 {
    bool 是否完成 = false;
    bool 是否已领取 = false;
    int 已完成 = 0;
};

// The shipped list, relative to the content folder.
inline constexpr const char* 成就表文件 = "meta/achievements.json";

struct 成就表 {
    std::vector<::成就> 列表;
    加载问题列表 问题;

    // The shipped list is kept once for the process through 内容表<成就表>.
    static std::string 默认文件() { return 成就表文件; }
    static 加载问题列表 加载(const std::string& 文件, 成就表& 结果);
};

// Reads the list from a file under the content folder, collecting every problem (wrong
// type, missing field, duplicate id) instead of stopping at the first.
成就表 读取成就表(const std::string& 文件 = 成就表文件);

// What no file check can see: attribute names the player cannot be asked for, and kill
// events naming no enemy of the definitions.
加载问题列表 检查成就表(const std::vector<成就>& 列表, const 定义库& 定义);
