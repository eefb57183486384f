#pragma once
// A map enemy as the run draws it from its template: the attributes within a tenth of the
// template's, a portrait, and a random loadout of core techniques, spells and treasures
// with what they add. A plain record: the battle makes its enemy side from it
// (战斗人物属性::载入敌人数据), sharing the technique instances, so cooldowns set in battle
// stay on the enemy, and the treasures it owns here.
#include <memory>
#include <string>
#include <vector>

#include "data/attribute_table.h"
#include "data/item_instance.h"
#include "data/technique_instance.h"

namespace engine {
class Rng;
}
struct 敌人模板;

struct 地图敌人 : 修士属性 {
    std::string 人物名称;
    std::string 人物头像;
    int 人物等级 = 1;
    int 境界 = 1;
    std::vector<std::shared_ptr<功法实例>> 已装配功法;
    std::vector<std::shared_ptr<功法实例>> 已装配术法;
    物品列表 法宝;  // every one is carried into battle, and never wears

    // Draws an enemy from its template with the global random generator.
    static 地图敌人 按模板(const 敌人模板& 模板);
    // The technique levels an enemy with base level 基础等级 can draw.
    static int 随机功法等级(int 基础等级, engine::Rng& 随机数生成器);

    // The strength the enemy panel shows.
    int 战力() const;
};
