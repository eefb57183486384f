#pragma once
// The tuning of every battle, authored in content/combat/battle.json: the battle music and
// how long a battle may go without either side losing health before both withdraw.
#include <optional>
#include <string>

struct 战斗设置 {
    std::string 战斗音乐 = "battle_theme";
    // Seconds of battle time without any side's health reaching a new low.
    float 僵持时限 = 60;
    // Seconds of battle time after which a battle ends whatever happens.
    float 战斗时限 = 600;

    // The shipped settings, read on first use; a missing or broken file is logged once
    // and the defaults above hold.
    static const 战斗设置& 实例();
    // Reads a settings file; nothing when it cannot be read (the reason is logged).
    static std::optional<战斗设置> 读取(const std::string& 路径);
};
