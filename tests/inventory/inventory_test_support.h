#pragma once
// Small helpers the inventory and storage tests share: definitions made on the spot, a
// toast recorder, the grid invariant as an assertion and a registered player.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/item_instance.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "inventory/grid_model.h"
#include "player/player_state.h"

// Records every toast while it lives.
class 提示记录 {
  public:
    提示记录() : 旧_(提示::设置接收者([this](const std::string& t) { 文本.push_back(t); })) {}
    ~提示记录() { 提示::设置接收者(std::move(旧_)); }
    std::vector<std::string> 文本;

  private:
    提示::接收者 旧_;
};

// Definitions owned by the test, at stable addresses.
class 测试定义 {
  public:
    const 物品数据& 新定义(std::string 名称, int 宽, int 高, int 类型 = 1, int 品阶 = 0,
                           int 价值 = 10, int 境界 = 1) {
        物品数据& 定义 = 定义_.emplace_back();
        定义.资源名 = 定义.物品名 = std::move(名称);
        定义.默认宽度 = 宽;
        定义.默认高度 = 高;
        定义.物品类型 = 类型;
        定义.品阶 = 品阶;
        定义.价值 = 价值;
        定义.境界 = 境界;
        定义.物品图标 = "art/items/pill.svg";
        return 定义;
    }

  private:
    std::deque<物品数据> 定义_;
};

inline std::unique_ptr<物品实例> 新物品(const 物品数据& 定义, int 行 = -1, int 列 = -1,
                                        bool 揭示 = true) {
    auto 物品 = std::make_unique<物品实例>(&定义);
    物品->起始行 = 行;
    物品->起始列 = 列;
    物品->是否揭示 = 揭示;
    return 物品;
}

// A cell is occupied exactly when a placed item of the list covers it, and names it;
// placed items lie inside the grid and never overlap.
inline ::testing::AssertionResult 网格一致(const 网格模型& 网格) {
    std::vector<const 物品实例*> 应有(static_cast<std::size_t>(网格.行数() * 网格.列数()), nullptr);
    for (const auto& 物品 : 网格.容器内物品()) {
        if (!已放置(*物品)) continue;
        for (int r = 物品->起始行; r < 物品->起始行 + 物品->当前高度; ++r)
            for (int c = 物品->起始列; c < 物品->起始列 + 物品->当前宽度; ++c) {
                if (!网格.在网格内(r, c))
                    return ::testing::AssertionFailure()
                           << 物品->数据->物品名 << " 越出网格 (" << r << "," << c << ")";
                auto& 格 = 应有[static_cast<std::size_t>(r * 网格.列数() + c)];
                if (格)
                    return ::testing::AssertionFailure()
                           << 物品->数据->物品名 << " 与 " << 格->数据->物品名 << " 重叠";
                格 = 物品.get();
            }
    }
    for (int r = 0; r < 网格.行数(); ++r)
        for (int c = 0; c < 网格.列数(); ++c) {
            const 物品实例* 期望 = 应有[static_cast<std::size_t>(r * 网格.列数() + c)];
            if (网格.占用者(r, c) != 期望)
                return ::testing::AssertionFailure()
                       << "格 (" << r << "," << c << ") 与物品位置不符";
        }
    return ::testing::AssertionSuccess();
}

// A player state registered as the instance for the test's lifetime.
class 测试玩家 {
  public:
    测试玩家() {
        玩家_ = std::make_unique<玩家数据>();
        EXPECT_TRUE(玩家_->登记为实例()) << "another player state is still the instance";
        玩家_->仓库();
    }
    玩家数据& operator*() { return *玩家_; }
    玩家数据* operator->() { return 玩家_.get(); }

  private:
    std::unique_ptr<玩家数据> 玩家_;
};
