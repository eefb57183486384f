#pragma once
// The run history (玩家数据::幻境历程): the last 历程上限 runs, oldest first, as the
// dossier lists them.
#include <cstddef>
#include <vector>

#include "data/life_records.h"

inline constexpr std::size_t 历程上限 = 50;
inline constexpr const char* 立即撤离结局 = "立即撤离";  // a rewarded viewing's way out
inline constexpr const char* 时间耗尽结局 = "时间耗尽";
inline constexpr const char* 离开游戏结局 = "离开游戏";
inline constexpr const char* 中途断开结局 = "中途断开";
inline constexpr const char* 落败结局前缀 = "败于";

// Appends the run dated today, dropping the oldest beyond 历程上限.
void 记入历程(std::vector<幻境历程条目>& 历程, 幻境历程条目 条目);
// Drops the oldest entries beyond 历程上限 (a save edited by hand may hold more).
void 只留最近(std::vector<幻境历程条目>& 历程);
