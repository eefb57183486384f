#pragma once
// A new life being planned: the destiny points a rebirth brings and where the player puts
// them, held apart from the player state until the player confirms. Until then nothing of
// the player (nor the save file) has changed, so leaving half-way — or the game stopping —
// keeps the old life whole, and planning again never brings the points twice.
#include <array>
#include <string>

class 玩家数据;

enum class 转世方式 {
    创建角色,  // a new save: the new-game values are already a new life's
    转世重修,  // a rebirth: the base values and the realm's points come with the confirmation
};

class 新一世推演 {
  public:
    // The seven attribute codes of the point buttons.
    static constexpr int 属性数 = 7;
    static constexpr int 灵根 = 1, 体魄 = 2, 寿命 = 3, 悟性 = 4, 福缘 = 5, 丹毒 = 6, 神识 = 7;

    // Plans from the player as it is now. A rebirth announces the realm's points. The
    // points owned are read from the player as they stand, so points granted while the
    // plan is open (an achievement, a reward) count and are kept.
    新一世推演(const 玩家数据& 玩家, 转世方式 方式);

    转世方式 方式() const { return 方式_; }
    int 奖励天命点() const { return 奖励_; }
    int 剩余属性点() const;
    // The attribute's value in the new life: its base plus the points put on it; 0 for an
    // unknown code.
    int 显示值(int 属性类型) const;
    int 加点(int 属性类型) const;

    // Puts one point on the attribute, with the toast of a refusal. False when refused.
    bool 增加属性(int 属性类型);
    // Takes one point back from the attribute; false when none lies on it.
    bool 减少属性(int 属性类型);
    // Takes every point back (those of earlier lives too: they may all be placed anew).
    void 重置所有加点();
    // The new life: base values and the realm's points (a rebirth), the points applied,
    // level and realm 1, this life's statistics cleared, one more life counted.
    void 确认(玩家数据& 玩家) const;

  private:
    const 玩家数据* 玩家_;
    转世方式 方式_;
    int 奖励_ = 0;
    std::array<int, 属性数> 基础_{};
    std::array<int, 属性数> 加点_{};
};

// Whether a rebirth may begin: the treasure bag must be empty (toast otherwise).
bool 可以转世(const 玩家数据& 玩家);
// The summary of the life that is ending.
std::string 上一世数据(const 玩家数据& 玩家);
