#pragma once
// Items come back from the save as they were written, and a hand-edited or damaged file
// may hold any numbers: a size that is not the definition's, a place outside the grid,
// items on top of each other. Before any grid sees them, every loaded item gets the
// footprint of its definition and a place inside its grid that no other item holds (its
// own when it is good, else the first free one); an item that finds no room goes to the
// temporary warehouse, and the save writes it back to its list while it waits there. So a
// grid never meets a footprint it cannot draw, and nothing is lost.
#include <string>
#include <vector>

class 玩家数据;

struct 安放结果 {
    std::vector<std::string> 改正;  // one line per item changed, each logged as a warning
    int 移入临时仓库 = 0;
};

// Checks the nine saved item lists of the player. The backpack, casket and treasure bag
// take their grid from the player's tables; without tables (nothing loaded) only the
// footprints are checked there.
安放结果 安放载入物品(玩家数据& 玩家);
