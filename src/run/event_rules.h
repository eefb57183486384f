#pragma once
#include <string>

// What one choice of an event window costs the player. Free choices and met thresholds
// go on to their reward; an unmet threshold leaves the window open for another choice; an
// attribute cost is paid at once, met or not, and an unmet one still uses the event up.
// Stones are the exception: a purse too small is refused and nothing is taken, so a cost
// never drives the stones below zero.
struct 事件选项;
class 玩家数据;

enum class 代价结果 {
    满足,        // the reward follows
    未满足,      // nothing paid; the window stays open
    付出未满足,  // paid without meeting it: the event is used up, the run may fail
};

// Pays or checks the choice's cost on the player and shows its toast.
代价结果 结算代价(玩家数据& 玩家, const 事件选项& 选项);
// The cost as the choice's button shows it: "（气血-30）", "（需神识6）"; a realm
// threshold by the realm's name, "（需金丹）".
std::string 代价说明(const 事件选项& 选项);
