#include "inventory/grid_model.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "inventory/inventory_test_support.h"

namespace {

using engine::log::Capture;
using engine::log::Level;

class 网格模型测试 : public ::testing::Test {
  protected:
    // A grid of 宽 columns and 高 rows showing the test's own list.
    网格模型& 网格(int 宽, int 高) {
        网格_.容器格子宽 = 宽;
        网格_.容器格子高 = 高;
        网格_.设置容器内物品(&列表);
        网格_.打开容器();
        return 网格_;
    }
    物品实例& 放(const 物品数据& 定义, int 行, int 列) {
        return 网格_.放置物品(行, 列, 新物品(定义));
    }
    // Positions and turns of every item, to prove nothing moved.
    std::vector<std::tuple<int, int, bool>> 位置() const {
        std::vector<std::tuple<int, int, bool>> 结果;
        for (const auto& 物品 : 列表)
            结果.emplace_back(物品->起始行, 物品->起始列, 物品->是否旋转);
        return 结果;
    }

    测试定义 定义;
    提示记录 提示;
    物品列表 列表;
    const 物品数据& 小 = 定义.新定义("灵草", 1, 1);
    const 物品数据& 竖条 = 定义.新定义("铁精", 1, 3, 1, 1);
    const 物品数据& 方块 = 定义.新定义("古玉璧", 2, 2, 11, 4);
    const 物品数据& 竖二 = 定义.新定义("青锋剑", 1, 2, 3, 2);
    const 物品数据& 丹 = 定义.新定义("回春丹", 1, 1, 2, 1);

  private:
    网格模型 网格_;
};

TEST_F(网格模型测试, 放置测试的越界和占用日志) {
    网格(6, 4);
    物品实例& 条 = 放(竖条, 0, 4);
    EXPECT_TRUE(网格一致(网格(6, 4)));  // reopening re-marks the same cells
    {
        Capture 日志;
        EXPECT_TRUE(网格(6, 4).检查是否可放置(0, 4, 条));
        // The item's own cells are no failure: counted, not written.
        EXPECT_TRUE(日志.texts(Level::warning).empty());
        EXPECT_TRUE(日志.contains(Level::info, "本次搜索另有3条逐格警告未写出"));
    }
    {
        Capture 日志;
        EXPECT_FALSE(网格(6, 4).检查是否可旋转放置(1, 4, 条));
        EXPECT_EQ(日志.texts(Level::warning).back(), "坐标 1, 6 超出边界");
    }
    auto 草 = 新物品(小);
    Capture 日志;
    EXPECT_FALSE(网格(6, 4).检查是否可放置(2, 4, *草));
    EXPECT_TRUE(网格(6, 4).检查是否可放置(3, 4, *草));
    EXPECT_FALSE(网格(6, 4).检查是否可放置(4, 0, *草));
    EXPECT_EQ(日志.texts(Level::warning),
              (std::vector<std::string>{"坐标 2, 4 已被其他物品占据，跳过", "坐标 4, 0 超出边界"}));
}

TEST_F(网格模型测试, 拖放测试允许覆盖整块落在范围内的物品) {
    网格(4, 4);
    放(小, 0, 0);
    放(竖二, 0, 3);  // column 3, rows 0-1
    auto 玉 = 新物品(方块);
    EXPECT_TRUE(网格(4, 4).检查是否可拖拽放置(0, 0, *玉, false));
    EXPECT_FALSE(网格(4, 4).检查是否可拖拽放置(1, 2, *玉, false));  // the sword sticks out above
    EXPECT_TRUE(网格(4, 4).检查是否可拖拽放置(0, 2, *玉, false));   // the sword lies inside
    EXPECT_FALSE(网格(4, 4).检查是否可拖拽放置(3, 0, *玉, false));  // past the bottom
    auto 条 = 新物品(竖条);
    EXPECT_TRUE(网格(4, 4).检查是否可拖拽放置(3, 0, *条, true));
    EXPECT_FALSE(网格(4, 4).检查是否可拖拽放置(3, 0, *条, false));

    Capture 日志;
    网格(4, 4).容器类型 = 3;
    auto 药 = 新物品(丹);
    auto 剑 = 新物品(竖二);
    EXPECT_FALSE(网格(4, 4).检查是否可拖拽放置(2, 0, *药, false));
    EXPECT_TRUE(网格(4, 4).检查是否可拖拽放置(2, 0, *剑, false));
    EXPECT_TRUE(日志.lines().empty());
    EXPECT_EQ(网格(4, 4).放入物品(std::move(药)), nullptr);  // first fit ignores the type
}

TEST_F(网格模型测试, 标记越界每行记一次错误) {
    网格(6, 2);
    Capture 日志;
    放(方块, 1, 5);
    EXPECT_EQ(
        日志.texts(Level::error),
        (std::vector<std::string>{"坐标越界: y=1,x=6, 物品为古玉璧, 容器格子宽=6, 容器格子高=2",
                                  "坐标越界: y=2,x=5, 物品为古玉璧, 容器格子宽=6, 容器格子高=2"}));
    EXPECT_EQ(网格(6, 2).占用者(1, 5), 列表.back().get());
}

TEST_F(网格模型测试, 首次适配从不旋转且满时交还物品) {
    网格(2, 2);
    放(小, 0, 0);
    {
        Capture 日志;
        EXPECT_EQ(网格(2, 2).放入物品(新物品(竖二)), nullptr);
        // One line for the whole search: the first skipped cell with its occupant.
        EXPECT_EQ(日志.texts(Level::warning),
                  std::vector<std::string>{"坐标0 ,0已被占据，已跳过。此格被灵草占据。"});
        EXPECT_TRUE(日志.contains(Level::info, "放置成功青锋剑"));
    }
    EXPECT_EQ(列表.back()->起始列, 1);
    EXPECT_FALSE(列表.back()->是否旋转);

    Capture 日志;
    auto 剩下 = 网格(2, 2).放入物品(新物品(竖条));
    ASSERT_NE(剩下, nullptr);
    EXPECT_EQ(剩下->起始列, -1);
    EXPECT_EQ(列表.size(), 2u);
    EXPECT_TRUE(日志.contains(Level::info, "对方容器已满，转移失败"));
    EXPECT_TRUE(网格一致(网格(2, 2)));
}

// A fit check writes one warning line at most, its first failure, and then how many it
// left out, so a first fit into a crowded grid does not flood the terminal. Here the jade
// fails at (0, 0) on the herb, is skipped at the herb's cell (two lines) and runs off the
// grid at (0, 2).
TEST_F(网格模型测试, 一次放置检查至多写一行逐格警告) {
    网格(3, 1);
    放(小, 0, 1);
    for (int 次 = 0; 次 < 2; ++次) {  // each search starts afresh
        Capture 日志;
        EXPECT_NE(网格(3, 1).放入物品(新物品(方块)), nullptr);
        EXPECT_EQ(日志.texts(Level::warning),
                  (std::vector<std::string>{"坐标 0, 1 已被其他物品占据，跳过"}));
        EXPECT_TRUE(日志.contains(Level::info, "本次搜索另有3条逐格警告未写出"));
    }
    Capture 日志;
    auto 玉 = 新物品(方块);
    EXPECT_FALSE(网格(3, 1).检查是否可放置(0, 2, *玉));
    EXPECT_FALSE(网格(3, 1).检查是否可放置(0, 0, *玉));
    EXPECT_EQ(日志.texts(Level::warning),
              (std::vector<std::string>{"坐标 0, 3 超出边界", "坐标 0, 1 已被其他物品占据，跳过"}))
        << "a single test outside a search writes its line each time";
    EXPECT_FALSE(日志.contains("逐格警告"));
}

TEST_F(网格模型测试, 容量与转移在同一起点先原样后旋转) {
    网格(3, 3);
    放(小, 0, 0);
    auto 条 = 新物品(竖条);
    EXPECT_TRUE(网格(3, 3).能否放入物品(*条));

    物品列表 另一列表;
    网格模型 背包;
    背包.容器格子宽 = 3;
    背包.容器格子高 = 1;
    背包.设置容器内物品(&另一列表);
    背包.打开容器();
    物品实例& 铁 = 放(竖条, 0, 1);
    EXPECT_TRUE(网格(3, 3).转移物品(铁, 背包));
    ASSERT_EQ(另一列表.size(), 1u);
    EXPECT_TRUE(另一列表[0]->是否旋转);
    EXPECT_EQ(另一列表[0]->当前宽度, 3);
    EXPECT_EQ(列表.size(), 1u);
    EXPECT_TRUE(网格一致(背包));
    EXPECT_TRUE(网格一致(网格(3, 3)));

    // No room: nothing changes.
    物品实例& 草 = *列表[0];
    EXPECT_FALSE(网格(3, 3).转移物品(草, 背包));
    EXPECT_FALSE(背包.能否放入物品(草));
    EXPECT_EQ(列表.size(), 1u);
    EXPECT_EQ(另一列表.size(), 1u);
}

TEST_F(网格模型测试, 显示时给未放置物品找位置放不下的留在列表) {
    网格(2, 2);
    列表.push_back(新物品(方块, 0, 0));
    列表.push_back(新物品(小));
    列表.push_back(新物品(竖二));
    Capture 日志;
    网格(2, 2).刷新容器();
    EXPECT_EQ(列表.size(), 3u);
    EXPECT_EQ(列表[1]->起始列, -1);
    EXPECT_EQ(列表[2]->起始列, -1);
    EXPECT_TRUE(网格一致(网格(2, 2)));
    列表.erase(列表.begin());
    网格(2, 2);
    EXPECT_EQ(列表[0]->起始行, 0);
    EXPECT_EQ(列表[0]->起始列, 0);
    EXPECT_EQ(列表[1]->起始列, 1);
    EXPECT_TRUE(网格一致(网格(2, 2)));
}

TEST_F(网格模型测试, 排序键与稳定顺序) {
    const 物品数据& 丹药 = 定义.新定义("丹药", 1, 1, 2, 1);
    const 物品数据& 食物 = 定义.新定义("食物", 1, 1, 8, 1);
    const 物品数据& 法宝 = 定义.新定义("法宝", 1, 2, 3, 1);
    const 物品数据& 怪类 = 定义.新定义("怪类", 1, 1, 99, 1);
    const 物品数据& 高品 = 定义.新定义("高品", 1, 1, 1, 2);
    列表.push_back(新物品(怪类));
    列表.push_back(新物品(法宝));
    列表.push_back(新物品(丹药));
    列表.push_back(新物品(高品));
    列表.push_back(新物品(食物));
    列表.push_back(新物品(怪类));
    EXPECT_EQ(网格模型::排序键(*列表[0]), 1001);
    EXPECT_EQ(网格模型::排序键(*列表[1]), 1602);
    EXPECT_EQ(网格模型::排序键(*列表[2]), 1901);
    const auto 顺序 = 网格模型::排序物品(列表);
    EXPECT_EQ(顺序, (std::vector<物品实例*>{列表[3].get(), 列表[2].get(), 列表[4].get(),
                                            列表[1].get(), 列表[0].get(), 列表[5].get()}));
}

TEST_F(网格模型测试, 整理成功按键值摆放且不改列表顺序) {
    网格(3, 3);
    放(小, 0, 0);
    放(方块, 1, 0);
    放(竖条, 0, 2);
    提示.文本.clear();
    const auto 原顺序 = std::vector<物品实例*>{列表[0].get(), 列表[1].get(), 列表[2].get()};
    EXPECT_TRUE(网格(3, 3).整理容器());
    EXPECT_EQ(提示.文本, std::vector<std::string>{"背包整理完成"});
    EXPECT_EQ((std::vector<物品实例*>{列表[0].get(), 列表[1].get(), 列表[2].get()}), 原顺序);
    EXPECT_EQ(列表[1]->起始行, 0);  // 古玉璧 (quality 4) first
    EXPECT_EQ(列表[1]->起始列, 0);
    EXPECT_EQ(列表[2]->起始列, 2);  // then 铁精 down the right edge
    EXPECT_EQ(列表[0]->起始行, 2);  // 灵草 last, first free cell
    EXPECT_EQ(列表[0]->起始列, 0);
    EXPECT_TRUE(网格一致(网格(3, 3)));

    列表.clear();
    网格(3, 3);
    提示.文本.clear();
    EXPECT_TRUE(网格(3, 3).整理容器());
    EXPECT_EQ(提示.文本, std::vector<std::string>{"背包整理完成"});
}

TEST_F(网格模型测试, 整理失败的三种提示都恢复原状) {
    // Greedy placement puts the five precious herbs first and leaves no 2 × 2 square.
    const 物品数据& 灵芝 = 定义.新定义("灵芝", 1, 1, 1, 5);
    网格(3, 3);
    放(方块, 0, 0);
    for (auto [r, c] : {std::pair{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
        放(灵芝, r, c);
    提示.文本.clear();
    const auto 之前 = 位置();
    EXPECT_FALSE(网格(3, 3).整理容器());
    EXPECT_EQ(提示.文本, std::vector<std::string>{"整理异常，已恢复到原状态"});
    EXPECT_EQ(位置(), 之前);
    EXPECT_TRUE(网格一致(网格(3, 3)));

    // Too much altogether: an extra square that found no place on drawing stays unplaced
    // and marks no cell when everything is put back.
    列表.push_back(新物品(方块));
    网格(3, 3);
    提示.文本.clear();
    const auto 多了 = 位置();
    EXPECT_FALSE(网格(3, 3).整理容器());
    EXPECT_EQ(提示.文本, std::vector<std::string>{"背包空间不足，无法完成整理"});
    EXPECT_EQ(位置(), 多了);
    EXPECT_TRUE(网格一致(网格(3, 3)));

    // The largest item cannot lie anywhere in either orientation.
    列表.clear();
    网格(2, 4);
    放(小, 0, 0);
    列表.push_back(新物品(定义.新定义("长枪", 1, 5)));  // too long either way
    提示.文本.clear();
    EXPECT_FALSE(网格(2, 4).整理容器());
    EXPECT_EQ(提示.文本, std::vector<std::string>{"最大物品【长枪】无法放下，请清理空间"});
    EXPECT_EQ(列表.back()->起始列, -1);
    EXPECT_TRUE(网格一致(网格(2, 4)));
}

TEST_F(网格模型测试, 使用到最后一次时移出网格) {
    网格(2, 2);
    物品实例& 药 = 放(丹, 0, 0);
    药.剩余使用次数 = 2;
    网格(2, 2).使用物品(药);
    EXPECT_EQ(药.剩余使用次数, 1);
    网格(2, 2).使用物品(药);
    EXPECT_TRUE(列表.empty());
    EXPECT_EQ(网格(2, 2).占用者(0, 0), nullptr);
}

}  // namespace
