#pragma once
// The codex (玩家数据::图鉴): every item, technique and enemy the player has met, kept across
// lives. An entry is met once the player has seen it in a run: an item when its picture is revealed
// in a container or an event hands it over, a technique with a tablet of it so seen or when it is
// learned, an enemy when a battle with it ends. It keeps the count, the first day and the first
// places (realm · container, event or enemy) it was met at.
#include <cstddef>
#include <string_view>
#include <vector>

#include "data/life_records.h"

class 玩家数据;
struct 物品数据;

inline constexpr const char* 图鉴物品 = "物品";
inline constexpr const char* 图鉴功法 = "功法";
inline constexpr const char* 图鉴敌人 = "敌人";
inline constexpr std::size_t 图鉴来处上限 = 6;

using 图鉴表 = std::vector<图鉴条目>;

// Counts 次数 more of it (0 only marks it met), dated today when it is new, with 来处
// among its places when it is not there yet and there is room.
void 记入图鉴(图鉴表& 图鉴, std::string_view 类别, std::string_view 名称, std::string_view 来处,
              int 次数 = 1);
// The entry, or nullptr while it is not met.
const 图鉴条目* 查阅图鉴(const 图鉴表& 图鉴, std::string_view 类别, std::string_view 名称);

// An item seen in the run under way at 来处 (a container's or an event's name, an enemy's
// drop): the item, and the technique of a tablet. Nothing outside a run.
void 记下所见物品(玩家数据& 玩家, const 物品数据& 物品, std::string_view 来处);
// An enemy fought in the run under way, at its realm: 击败 when it fell. Nothing outside a run.
void 记下所遇敌人(玩家数据& 玩家, std::string_view 敌人, bool 击败);
