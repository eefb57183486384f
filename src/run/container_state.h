#pragma once
// A container lying at a map node for one run: a copy of its definition's pool and grid,
// and its contents once the first search has rolled them.
#include <string>

#include "data/container_definition.h"
#include "data/item_instance.h"

struct 容器状况 {
    容器状况() = default;
    explicit 容器状况(const 容器数据& 定义);

    std::string 容器名称;
    容器列表 可随机物品;
    容器列表 必掉物品;  // copied from the definition; no rule reads it
    int 容器等级 = 1;
    int 最小物品数 = 0;
    int 最大物品数 = 0;
    int 容器宽 = 1;
    int 容器高 = 1;
    bool 容器是否第一次打开 = true;  // contents are rolled on the first search only
    物品列表 容器物品;
};
