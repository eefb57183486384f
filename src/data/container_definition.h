#pragma once
// Container definitions: the loot pool and grid of a searchable container.
#include <string>
#include <vector>

struct 物品数据;

struct 容器列表 {
    std::vector<const 物品数据*> 可随机物品;
};

struct 容器数据 {
    std::string 资源名;
    std::string 容器名称;
    容器列表 可随机物品;  // pool of the loot roll
    容器列表 必掉物品;    // copied into container states; the loot roll ignores it
    int 容器等级 = 1;     // 1..5
    int 最小物品数 = 0;
    int 最大物品数 = 0;  // inclusive
    int 容器宽 = 1;
    int 容器高 = 1;
};
