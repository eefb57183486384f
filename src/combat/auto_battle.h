#pragma once
// The battle screen's "自动": the player's turn played by a simple rule the player can
// foresee, and the speed of battle time.
//
// The rule, on each of the player's turns:
//   1. Health under the player's threshold (自动服药气血, percent of 气血上限; 0 is off):
//      the first pill in the backpack that restores health and whose toxicity the player
//      can bear is taken (it does not end the turn).
//   2. A support spell (辅助) that is ready is cast: buffs and heals have cooldowns, so
//      casting them when ready never repeats them turn after turn.
//   3. Else the ready attack spell of the highest power at its level.
//   4. Else the turn is skipped.
// Ready means cooled down and affordable (施法检测); ties go to the loadout's order.
struct 功法实例;
struct 物品实例;
class 玩家数据;
class 战斗人物属性;
class 战斗管理器;

namespace 自动战斗 {

// The speeds the battle screen offers; any other stored value plays at ×1.
inline constexpr int 倍速档[]{1, 2, 4};
int 规范倍速(int 倍速);
// The health thresholds the "服药" button steps through, in percent (0: no pills).
inline constexpr int 服药档[]{0, 30, 50, 70};
int 下一服药档(int 当前);

// The spell the rule casts now, or nullptr (skip).
功法实例* 挑选术法(const 战斗人物属性& 玩家);
// The pill the rule takes now, or nullptr.
物品实例* 挑选丹药(const 玩家数据& 玩家, const 战斗人物属性& 战斗者);
// Plays the player's turn by the rule (the controller must be waiting for it).
void 出手(战斗管理器& 管理器);

}  // namespace 自动战斗
