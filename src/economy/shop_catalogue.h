#pragma once
// The merchant guild's authored catalogue (content/tables/merchant_guild.json): the goods
// always offered once the player's realm allows, the goods the random stock is rolled
// from and the lottery pool (items named by their 资源名), and for the panel the item type
// of each category tab and the draws of each lottery button, in their layout order.
#include <string>
#include <vector>

#include "data/load_problem.h"

struct 物品数据;
struct 定义库;

struct 商会货单 {
    std::vector<const 物品数据*> 必需商品;
    std::vector<const 物品数据*> 所有商品;
    std::vector<const 物品数据*> 抽奖物品;
    std::vector<int> 分类;
    std::vector<int> 抽奖次数;

    static std::string 默认文件();
    // Reads the catalogue against the loaded definitions; every problem is listed and
    // 结果 is left as it was on any.
    static 加载问题列表 加载(const std::string& 文件, const 定义库& 库, 商会货单& 结果);
};
