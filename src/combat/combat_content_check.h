#pragma once
// Content the battle reads by name, checked once at start: an attribute condition of a
// passive effect must name an attribute a combatant can be asked for, or the battle would
// stop on it.
#include <span>

#include "data/load_problem.h"

struct 被动效果;

加载问题列表 检查战斗内容(std::span<const 被动效果* const> 被动列表);
