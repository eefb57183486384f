#pragma once
// The authored tables of character growth (content/tables/progression.json): what each
// breakthrough bracket gives, the cultivation each level needs, the base values every new life
// starts from, the insight a technique needs per level, the prices of the container upgrades and of
// a treasure's recharge and upgrade, and the pacing of the hold-to-repeat buttons.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/load_problem.h"

class 玩家数据;

// A player number field named in a table: "法力上限", "可装配术法数", …
using 成长字段 = int 玩家数据::*;
// The field of that name among those the tables may change, or none.
std::optional<成长字段> 查找成长字段(std::string_view 名称);

struct 字段增量 {
    成长字段 字段 = nullptr;
    int 值 = 0;
};

// What breaking through from a level of the bracket 起始等级..结束等级 gives.
struct 突破档位 {
    int 起始等级 = 0;
    int 结束等级 = 0;
    std::string 丹药;                   // the realm pill it takes, empty for none
    std::vector<字段增量> 增益;         // added to the fields
    std::vector<std::string> 赠送物品;  // item names stored in the warehouses
    std::string 升级属性文本;           // shown in the breakthrough popup
};

// The pacing of a hold-to-infuse button: the amount per step grows and the steps come
// faster; after 爆发阈值 seconds every step uses 爆发值.
struct 灌注节奏参数 {
    float 基础间隔 = 0.2f;
    float 最小间隔 = 0.02f;
    float 加速速率 = 0.9f;
    int 初始值 = 10;
    int 最大值 = 150;
    float 增速 = 1.5f;
    float 爆发阈值 = 2.0f;
    int 爆发值 = 100;
};

// The pacing of a point button held down.
struct 加点节奏参数 {
    float 初始延迟时间 = 0.5f;
    float 重复执行间隔 = 0.1f;
};

struct 成长表格 {
    std::vector<突破档位> 突破;                // brackets in level order, covering levels 1..39
    std::vector<字段增量> 新一世;              // the base values of a new life
    std::vector<int> 升级所需修为;             // entry i: to break through from level i + 1
    std::array<std::vector<int>, 4> 真意需求;  // by technique quality 1..4, per level index
    std::vector<int> 太虚袋升级价格;           // entry k: from level k to k + 1
    std::vector<int> 命匣升级价格;
    std::vector<int> 仓库升级价格;
    std::vector<int> 法宝补灵价格;      // by the treasure's realm 1..4: per durability point
    std::vector<int> 法宝单格升炼价格;  // by the treasure's realm 1..4: per slot it takes
    灌注节奏参数 功法灌注;
    灌注节奏参数 技艺灌注;
    加点节奏参数 加点按钮;

    // The bracket holding that level, or nullptr.
    const 突破档位* 档位(int 等级) const;

    // The shipped tables: content/tables/progression.json.
    static std::string 默认文件();
    // Reads the tables; every problem is listed and 结果 is left as it was on any.
    static 加载问题列表 加载(const std::string& 文件, 成长表格& 结果);
};
