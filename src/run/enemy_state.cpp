/*
 * Bounds-checks the difficulty before indexing the enemy group's shared templates.
 */
#include "run/enemy_state.h"

const 敌人模板* 敌人状况::模板(int 难度) const {
    if (!敌人数据 || 难度 < 0 || 难度 >= static_cast<int>(敌人数据->size())) return nullptr;
    return (*敌人数据)[static_cast<std::size_t>(难度)];
}
