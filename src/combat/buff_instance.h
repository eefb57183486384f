#pragma once
// A buff on one side of a battle. Its remaining turns double as its number of layers.
#include <memory>

#include "data/buff_definition.h"

class 战斗人物属性;

class buff实例 : public std::enable_shared_from_this<buff实例> {
  public:
    // 施加等级 is 1-based (the caster's realm); the instance keeps the 0-based index.
    buff实例(const buff数据& 定义, int 施加等级, 战斗人物属性& 持有者, int 回合);

    const buff数据* 数据;
    int 等级;
    int 剩余回合;
    战斗人物属性* 持有buff者;

    // 基础数值 at this buff's level.
    int 当前数值() const;
    void 触发效果();
    // Reverses an effect that fired on addition, then leaves the holder's list. Does
    // nothing when the buff is no longer on its holder or is already leaving it.
    void 移除buff();

  private:
    bool 移除中 = false;
};
