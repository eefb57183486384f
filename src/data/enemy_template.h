#pragma once
// Enemy templates and the group that holds one template per map difficulty.
#include <string>
#include <vector>

#include "data/attribute_table.h"

struct 容器数据;
struct 功法数据;
struct 法宝数据;

// The attributes come from the table of data/attribute_table.h; a template reads the ones
// the table marks for enemy templates.
struct 敌人模板 : 修士属性 {
    std::string 资源名;
    std::string 模板名称;
    std::vector<std::string> 头像;  // portrait pictures to choose from
    const 容器数据* 敌人掉落物容器 = nullptr;
    std::vector<const 功法数据*> 装配功法;
    std::vector<const 功法数据*> 装配术法;
    std::vector<const 法宝数据*> 装配法宝;

    int 等级 = 1;
    int 境界 = 1;

    int 装配紫色功法数量 = 0;
    int 装配金色功法数量 = 0;
    int 装配红色功法数量 = 0;
    int 紫色功法等级 = 0;
    int 金色功法等级 = 0;
    int 红色功法等级 = 0;
    int 装配蓝色术法数量 = 0;
    int 装配紫色术法数量 = 0;
    int 装配金色术法数量 = 0;
    int 蓝色术法等级 = 0;
    int 紫色术法等级 = 0;
    int 金色术法等级 = 0;
    int 装配法宝数量 = 0;
    int 法宝品质 = 0;
    int 法宝格子 = 0;
};

// 敌人组[d] is the template of map difficulty d (0, 1, 2); the loader guarantees three.
struct EnemyTemplateGroup {
    std::string 资源名;
    std::vector<const 敌人模板*> 敌人组;
};
