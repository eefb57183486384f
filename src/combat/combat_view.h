#pragma once
// What a combatant shows on the battle screen beyond log lines and status texts: its buff
// icons and the portrait's hit effects. The battle screen implements it; a combatant
// without one (tests, a map enemy) shows nothing.
#include <memory>

class buff实例;

class 战斗表现 {
  public:
    virtual ~战斗表现() = default;
    // The combatant was reset for a new battle: every buff icon goes.
    virtual void 清空buff格子() {}
    // A new stored buff: an icon bound to it (it removes itself once the buff is gone).
    virtual void 生成BuffUI(const std::shared_ptr<buff实例>& /*buff*/) {}
    virtual void 触发护盾受击效果() {}
    virtual void 触发血量受击效果() {}
};
