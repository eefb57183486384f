#pragma once
// Makes the player's panel classes known to layout files (the character, loadout and
// reincarnation panels and their buttons).
void 注册玩家布局类型();
