#pragma once
// The records the save keeps of the player's lives, as rows of the attribute table
// (data/attribute_table.h): plain text and numbers, so an entry outlives the content it
// names (a realm renamed keeps its old name here). What fills them is in player/.
#include <string>
#include <vector>

// One run of the history (player/run_history.h).
struct 幻境历程条目 {
    std::string 幻境;  // the realm's name; "" when the game was closed during the run
    int 难度 = 0;      // 0 试炼, 1 挑战, 2 天骄
    int 用时 = 0;      // seconds of the countdown spent
    int 搜刮数 = 0;
    int 击杀数 = 0;
    int 带入价值 = 0;
    int 带出价值 = 0;
    // How it ended: the evacuation's name ("常规撤离", "倒计时撤离", "击杀撤离") when the
    // player came out (or "立即撤离"), else "时间耗尽", "败于" + the enemy, "离开游戏" or
    // "中途断开".
    std::string 结局;
    bool 撤离成功 = false;
    std::string 日期;

    bool operator==(const 幻境历程条目&) const = default;
};

// One entry of the codex (player/codex.h).
struct 图鉴条目 {
    std::string 类别;  // 图鉴物品, 图鉴功法 or 图鉴敌人
    std::string 名称;  // the item's 物品名, the technique's 名称, the enemy's 模板名称
    int 次数 = 0;      // items found, tablets found and learnings, enemies slain
    std::string 首见日期;
    std::vector<std::string> 来处;  // the first places, at most 图鉴来处上限

    bool operator==(const 图鉴条目&) const = default;
};
