#pragma once
// A player at the start of a new life, on the fixture definitions and the fixture growth
// tables, registered as the instance (storing items needs one), with every toast kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_instance.h"
#include "data/item_registry.h"
#include "data/test_content.h"
#include "data/toast_sink.h"
#include "player/player_state.h"
#include "player/progression.h"
#include "support/test_paths.h"

class 成长测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        载入测试定义();
        for (const 加载问题& 问题 :
             成长表格::加载(fixtures_folder() + "/tables/progression.json", 玩家.成长表))
            ADD_FAILURE() << 问题.文本();
        ASSERT_TRUE(玩家.登记为实例());
        旧接收者_ = 提示::设置接收者([this](const std::string& t) { 提示们.push_back(t); });
        初始化境界(玩家);
        玩家.等级 = 1;
        玩家.境界 = 1;
    }
    void TearDown() override { 提示::设置接收者(std::move(旧接收者_)); }

    static const 物品数据* 物品(const std::string& 名称) {
        const 物品数据* d = 物品数据管理器::实例().获取物品数据(名称);
        EXPECT_NE(d, nullptr) << 名称;
        return d;
    }
    static std::shared_ptr<功法实例> 功法(const std::string& 名称, int 等级 = 0) {
        auto g = std::make_shared<功法实例>(物品数据管理器::实例().获取功法数据(名称));
        g->等级 = 等级;
        return g;
    }
    // Appends n fresh items of that name to a list; returns the last one.
    static 物品实例& 放入(物品列表& 列表, const std::string& 名称, int n = 1) {
        for (int i = 0; i < n; ++i) {
            auto 新 = std::make_unique<物品实例>(物品(名称));
            新->剩余使用次数 = 新->数据->使用次数上限;
            列表.push_back(std::move(新));
        }
        return *列表.back();
    }

    玩家数据 玩家;
    std::vector<std::string> 提示们;

  private:
    提示::接收者 旧接收者_;
};
