// Thousands of random operations over a warehouse grid with two pages, a backpack and a
// casket — first fit, moves, sorting, drags with their rehearsal, and new items stored by
// the shared warehouse placement: after each one every grid's cells match its list, every
// item of a shown list has its place, no item is in two lists, and items leave only when
// deleted or discarded.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/static_tools.h"
#include "engine/random.h"
#include "inventory/drop_rules.h"
#include "inventory/inventory_test_support.h"

namespace {

// Placed items of a list not shown anywhere lie inside the page and never overlap.
::testing::AssertionResult 列表无重叠(const 物品列表& 列表, int 宽, int 高) {
    std::vector<bool> 占用(static_cast<std::size_t>(宽 * 高), false);
    for (const auto& 物品 : 列表) {
        if (!已放置(*物品)) continue;
        for (int r = 物品->起始行; r < 物品->起始行 + 物品->当前高度; ++r)
            for (int c = 物品->起始列; c < 物品->起始列 + 物品->当前宽度; ++c) {
                if (r >= 高 || c >= 宽) return ::testing::AssertionFailure() << "越出页面";
                const auto 下标 = static_cast<std::size_t>(r * 宽 + c);
                if (占用[下标]) return ::testing::AssertionFailure() << "重叠于 " << r << "," << c;
                占用[下标] = true;
            }
    }
    return ::testing::AssertionSuccess();
}

class 网格性质测试 : public ::testing::TestWithParam<std::uint64_t> {
  protected:
    void SetUp() override {
        定义组 = {&定义.新定义("灵草", 1, 1),          &定义.新定义("铁精", 1, 3, 1, 1),
                  &定义.新定义("古玉璧", 2, 2, 11, 4), &定义.新定义("青锋剑", 1, 2, 3, 2),
                  &定义.新定义("符纸", 2, 1, 5, 1),    &定义.新定义("古碑", 2, 3, 11, 3),
                  &定义.新定义("回春丹", 1, 1, 2, 1)};
        打开(仓库, 页[0], 静态工具::仓库宽, 静态工具::仓库高);
        打开(背包, 背包列表, 5, 5);
        打开(命匣, 命匣列表, 3, 2);
    }
    static void 打开(网格模型& 网格, 物品列表& 列表, int 宽, int 高) {
        网格.容器格子宽 = 宽;
        网格.容器格子高 = 高;
        网格.设置容器内物品(&列表);
        网格.打开容器();
    }
    网格模型& 随机网格() {
        网格模型* 组[] = {&仓库, &背包, &命匣};
        return *组[rng.range(0, 3)];
    }
    物品实例* 随机物品(网格模型& 网格) {
        auto& 列表 = 网格.容器内物品();
        if (列表.empty()) return nullptr;
        return 列表[static_cast<std::size_t>(rng.range(0, static_cast<int>(列表.size())))].get();
    }
    void 切换页() {
        当前页 = 1 - 当前页;
        仓库.设置容器内物品(&页[当前页]);
        仓库.打开容器();
    }

    // One drag: press in a grid, perhaps switch the page on the way, drop on a random cell.
    void 拖放() {
        网格模型& 源 = 随机网格();
        物品实例* 物品 = 随机物品(源);
        if (!物品 || !已放置(*物品)) return;
        物品列表& 上个容器 = 源.容器内物品();
        const bool 换页 = rng.range(0, 4) == 0;
        if (换页) 切换页();
        网格模型& 目标 = 随机网格();
        const 格子位置 格{rng.range(0, 目标.行数()), rng.range(0, 目标.列数())};
        const bool 旋转 = rng.range(0, 3) == 0 && 物品->当前宽度 != 物品->当前高度;
        const 放下操作 操作{源, 上个容器, 目标, 格, *物品, 旋转, 换页};
        const auto 之前 = 快照();
        const bool 可以 = 放下规则::可以放下(操作);
        EXPECT_EQ(放下规则::放下(操作), 可以);
        if (!可以) {
            EXPECT_EQ(快照(), 之前) << "a refused drop moved something";
        }
        ++(可以 ? 放下次数 : 拒绝次数);
    }

    // A new item where the warehouse placement puts it, on the page shown or the other one.
    void 仓库放入() {
        const 物品数据& 定义 = *定义组[rng.range(0, static_cast<int>(定义组.size()))];
        物品列表& 目标页 = 页[rng.range(0, 2)];
        const bool 显示 = 仓库.显示中(目标页);
        const auto 位置 = 静态工具::仓库检测(目标页, 定义);
        if (显示) {
            // The grid's own test agrees on whether there is room.
            EXPECT_EQ(位置.has_value(), 仓库.能否放入物品(*新物品(定义)));
        }
        if (!位置) return;
        auto 新 = 新物品(定义, 位置->起始格.行, 位置->起始格.列);
        if (位置->旋转) 新->旋转();
        应有.insert(新.get());
        目标页.push_back(std::move(新));
        if (显示) 仓库.刷新容器();
    }

    using 位置表 = std::vector<std::tuple<const 物品实例*, int, int, bool>>;
    位置表 快照() const {
        位置表 结果;
        for (const 物品列表* 列表 : 所有列表())
            for (const auto& 物品 : *列表)
                结果.emplace_back(物品.get(), 物品->起始行, 物品->起始列, 物品->是否旋转);
        return 结果;
    }
    std::vector<const 物品列表*> 所有列表() const { return {&页[0], &页[1], &背包列表, &命匣列表}; }

    void 检查() {
        EXPECT_TRUE(网格一致(仓库));
        EXPECT_TRUE(网格一致(背包));
        EXPECT_TRUE(网格一致(命匣));
        EXPECT_TRUE(列表无重叠(页[1 - 当前页], 静态工具::仓库宽, 静态工具::仓库高));
        for (const 网格模型* 网格 : {&仓库, &背包, &命匣})
            for (const auto& 物品 : 网格->容器内物品())
                EXPECT_TRUE(已放置(*物品)) << 物品->数据->物品名 << " lost its place";
        std::set<const 物品实例*> 见到;
        for (const 物品列表* 列表 : 所有列表())
            for (const auto& 物品 : *列表)
                EXPECT_TRUE(见到.insert(物品.get()).second);
        EXPECT_EQ(见到, 应有) << "an item appeared or vanished";
    }

    engine::Rng rng{GetParam()};
    测试定义 定义;
    提示记录 提示;
    std::vector<const 物品数据*> 定义组;
    物品列表 页[2], 背包列表, 命匣列表;
    int 当前页 = 0;
    网格模型 仓库, 背包, 命匣;
    std::set<const 物品实例*> 应有;
    int 放下次数 = 0, 拒绝次数 = 0;
};

TEST_P(网格性质测试, 随机操作后不变式成立) {
    for (int 步 = 0; 步 < 3000 && !HasFailure(); ++步) {
        const int 种类 = rng.range(0, 10);
        SCOPED_TRACE("step " + std::to_string(步) + " kind " + std::to_string(种类));
        switch (种类) {
            case 0:
            case 1: {  // a new item by first fit
                auto 新 = 新物品(*定义组[rng.range(0, static_cast<int>(定义组.size()))]);
                物品实例* 地址 = 新.get();
                if (!随机网格().放入物品(std::move(新))) 应有.insert(地址);
                break;
            }
            case 2: {
                网格模型& 源 = 随机网格();
                if (物品实例* 物品 = 随机物品(源)) 源.转移物品(*物品, 随机网格());
                break;
            }
            case 3:
                随机网格().整理容器();
                break;
            case 4: {  // delete or discard
                网格模型& 源 = 随机网格();
                if (物品实例* 物品 = 随机物品(源)) {
                    应有.erase(物品);
                    源.删除物品(*物品);
                }
                break;
            }
            case 5:
                切换页();
                break;
            case 6:
                仓库放入();
                break;
            default:
                拖放();
        }
        检查();
    }
    EXPECT_GT(放下次数, 100);
    EXPECT_GT(拒绝次数, 10);
}

INSTANTIATE_TEST_SUITE_P(种子, 网格性质测试, ::testing::Values(1u, 7u, 2024u, 99991u));

}  // namespace
