#pragma once
// A run in the player's record. Entering a realm marks the save (幻境未结算); every way a
// run ends books it once and clears the mark. A failed run loses what the backpack and
// the treasure bag carried: only the life casket comes home. A start that finds the mark
// still set (the process was killed in the realm) books that run as failed before
// anything else, so killing the game is never a way out of a run.
class 玩家数据;

// What one run adds to the statistics.
struct 幻境战果 {
    int 搜刮数 = 0;
    int 击杀数 = 0;
    int 带出价值 = 0;
};

// Adds one run to the lifetime and this-life statistics and clears the mark.
void 记入幻境(玩家数据& 玩家, const 幻境战果& 战果);
// The loss of a failed run: the backpack and the treasure bag are emptied.
void 失去随身物品(玩家数据& 玩家);
// Books the run the save was left in as failed (nothing searched or slain is known), with
// the player refilled as after every run and the food the run used gone. False when the
// save was not in a run.
bool 结算中断的幻境(玩家数据& 玩家);
