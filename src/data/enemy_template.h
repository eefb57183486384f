#pragma once
// Enemy templates and the group that holds one template per map difficulty.
#include <string>
#include <vector>

struct 容器数据;
struct 功法数据;
struct 法宝数据;

struct 敌人模板 {
    std::string 资源名;
    std::string 模板名称;
    std::vector<std::string> 头像;  // portrait pictures to choose from
    const 容器数据* 敌人掉落物容器 = nullptr;
    std::vector<const 功法数据*> 装配功法;
    std::vector<const 功法数据*> 装配术法;
    std::vector<const 法宝数据*> 装配法宝;

    int 等级 = 1;
    int 境界 = 1;
    int 灵根 = 0;
    int 气血上限 = 0;
    int 法力上限 = 0;
    int 遁速 = 0;
    int 施法速度 = 0;
    int 异常抵抗 = 0;
    int 异常命中 = 0;
    int 施法威力 = 0;
    int 施法消耗 = 0;
    int 悟性 = 0;
    int 丹毒上限 = 0;
    int 体魄 = 0;
    int 神识上限 = 0;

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
