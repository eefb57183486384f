#pragma once
// Events name player attributes as text: every cost and reward must name one the player
// state understands, or a choice would read 0 and change nothing. Checked once at start.
#include <span>

#include "data/load_problem.h"

struct 事件数据;

加载问题列表 检查事件内容(std::span<const 事件数据* const> 事件列表);
