#pragma once
// Events are checked against what the rest of the game reads of them, once at start:
// every cost and reward names an attribute the player state understands (or a choice
// would read 0 and change nothing), and every event a map names exists (or its node
// would offer an option that opens nothing). Evacuation points never join the random pool.
#include "data/load_problem.h"

struct 定义库;

加载问题列表 检查事件内容(const 定义库& 库);
