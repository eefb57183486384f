#pragma once
// What the economy tests share: the fixture definitions, a registered player with money,
// and warehouses filled to the last cell.
#include <gtest/gtest.h>

#include <string>

#include "data/item_registry.h"
#include "data/static_tools.h"
#include "data/test_content.h"
#include "inventory/inventory_test_support.h"

class 经济测试 : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { 载入测试定义(); }

    static const 物品数据& 物品(const std::string& 名称) {
        const 物品数据* 定义 = 物品数据管理器::实例().获取物品数据(名称);
        EXPECT_NE(定义, nullptr) << 名称;
        return *定义;
    }
    static const 配方数据& 配方(const std::string& 名称) {
        return *物品数据管理器::实例().获取配方数据(名称);
    }

    // Every cell of the list taken by 1 × 1 items of 填充.
    static void 填满(物品列表& 列表, const 物品数据& 填充) {
        for (int r = 0; r < 静态工具::仓库高; ++r)
            for (int c = 0; c < 静态工具::仓库宽; ++c)
                列表.push_back(新物品(填充, r, c));
    }
    // The warehouse in use and the temporary warehouse, full.
    void 仓库全满() {
        填满(玩家->一号仓库, 填充物);
        填满(玩家->临时仓库, 填充物);
    }
    // A fresh start for the next case of a table.
    void 重置() {
        for (物品列表* 列表 : 玩家->所有仓库)
            列表->clear();
        玩家->临时仓库.clear();
        玩家->随机商品.clear();
        玩家->自动购买配方.clear();
        玩家->灵石 = 0;
        提示.文本.clear();
    }
    int 件数(const 物品数据& 定义) {
        int n = 0;
        for (const 物品列表* 列表 : {&玩家->一号仓库, &玩家->临时仓库})
            for (const auto& 一件 : *列表)
                n += 一件->数据 == &定义;
        return n;
    }

    测试玩家 玩家;
    提示记录 提示;
    测试定义 临时定义;
    const 物品数据& 填充物 = 临时定义.新定义("碎石", 1, 1, 11, 0, 1);
};
