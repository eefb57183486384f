#pragma once
// Two combatants face each other on a battle controller, with the combat fixture pack in
// the registry and the global generator seeded, so every rule test is exact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/battle_manager.h"
#include "combat/combatant.h"

// Loads tests/fixtures/combat into the registry; fails the calling test on a problem.
void 载入战斗测试定义();
const buff数据& 测试buff(const std::string& 名称);
const 功法数据& 测试功法(const std::string& 名称);

// Puts a buff straight into a side's list (no firing, no roll) at realm 1.
std::shared_ptr<buff实例> 放置buff(战斗人物属性& 人物, const std::string& 名称, int 回合);
// A side's buffs in list order as "名称:回合".
std::vector<std::string> buff状态(const 战斗人物属性& 人物);

class 战斗测试 : public ::testing::Test {
  protected:
    void SetUp() override;

    // The battle log lines after the first 已读 ones.
    std::vector<std::string> 新日志(std::size_t 已读 = 0) const;
    std::vector<std::string> 状态文本(const 战斗人物属性& 人物) const;

    战斗管理器 管理器;
    战斗人物属性 甲{"甲"};  // the holder in effect tests; the player's side
    战斗人物属性 乙{"乙"};
};
