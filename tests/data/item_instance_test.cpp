#include "data/item_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

物品数据 定义(int 宽, int 高, int 使用次数, int 价值) {
    物品数据 d;
    d.物品名 = "铁精";
    d.默认宽度 = 宽;
    d.默认高度 = 高;
    d.使用次数上限 = 使用次数;
    d.价值 = 价值;
    d.境界 = 2;
    d.品阶 = 3;
    return d;
}

// Collects the toasts raised while it lives.
class 提示记录 {
  public:
    提示记录() : 之前_(提示::设置接收者([this](const std::string& t) { 文本.push_back(t); })) {}
    ~提示记录() { 提示::设置接收者(std::move(之前_)); }
    std::vector<std::string> 文本;

  private:
    提示::接收者 之前_;
};

// A grid that owns its items the way the real one does, so removal destroys the item.
struct 测试网格 {
    物品列表 物品;
    int 删除次数 = 0;
    void 删除物品(物品实例& 目标) {
        ++删除次数;
        std::erase_if(物品, [&](const auto& p) { return p.get() == &目标; });
    }
};

TEST(物品实例Test, StartsFromItsDefinitionUnplacedAndHidden) {
    const 物品数据 d = 定义(1, 3, 4, 100);
    const 物品实例 w(&d);
    EXPECT_EQ(w.数据, &d);
    EXPECT_EQ(std::tie(w.剩余使用次数, w.最大耐久, w.物品价值, w.境界, w.品阶),
              std::make_tuple(4, 4, 100, 2, 3));
    EXPECT_EQ(std::tie(w.起始行, w.起始列, w.当前宽度, w.当前高度), std::make_tuple(-1, -1, 1, 3));
    EXPECT_FALSE(w.是否旋转);
    EXPECT_FALSE(w.是否揭示);
}

TEST(物品实例Test, TurningSwapsOnlyNonSquareFootprints) {
    struct 用例 {
        int 宽, 高;
        bool 一次后旋转;
        int 一次后宽, 一次后高;
    };
    for (const 用例& 例 :
         {用例{2, 2, false, 2, 2}, 用例{1, 3, true, 3, 1}, 用例{2, 1, true, 1, 2}}) {
        const 物品数据 d = 定义(例.宽, 例.高, 1, 10);
        物品实例 w(&d);
        w.起始行 = 4;
        w.起始列 = 5;
        w.旋转();
        EXPECT_EQ(std::tie(w.是否旋转, w.当前宽度, w.当前高度),
                  std::make_tuple(例.一次后旋转, 例.一次后宽, 例.一次后高))
            << 例.宽 << "x" << 例.高;
        w.旋转();
        EXPECT_EQ(std::tie(w.是否旋转, w.当前宽度, w.当前高度),
                  std::make_tuple(false, 例.宽, 例.高));
        EXPECT_EQ(std::tie(w.起始行, w.起始列), std::make_tuple(4, 5))
            << "the grid places, not the item";
    }
}

TEST(物品实例Test, UsingDurabilityRecomputesTheValueFromWholeUsesLeft) {
    struct 用例 {
        int 使用次数, 价值, 剩余使用次数;  // 剩余使用次数 set before the call
        int 剩余, 价值后;
        bool 耗尽;
    };
    const 用例 用例表[]{
        {3, 100, 3, 2, 66, false},  // 33 per use, truncated before multiplying
        {1, 100, 1, 0, 0, true},
        {5, 7, 5, 4, 4, false},      // 1 per use
        {4, 100, 0, -1, -25, true},  // already empty: goes negative and still leaves
    };
    for (const 用例& 例 : 用例表) {
        const 物品数据 d = 定义(1, 1, 例.使用次数, 例.价值);
        物品列表 列表;
        列表.push_back(std::make_unique<物品实例>(&d));
        列表.push_back(std::make_unique<物品实例>(&d));
        物品实例& w = *列表.back();
        w.剩余使用次数 = 例.剩余使用次数;
        提示记录 提示;
        std::unique_ptr<物品实例> 取出 = w.减少耐久(列表);
        const 物品实例& 结果 = 取出 ? *取出 : w;
        EXPECT_EQ(std::tie(结果.剩余使用次数, 结果.物品价值), std::tie(例.剩余, 例.价值后))
            << 例.使用次数 << " uses, value " << 例.价值;
        EXPECT_EQ(取出 != nullptr, 例.耗尽);
        EXPECT_EQ(列表.size(), 例.耗尽 ? 1u : 2u);
        EXPECT_EQ(提示.文本, 例.耗尽 ? std::vector<std::string>{"铁精耐久已耗尽"}
                                     : std::vector<std::string>{});
    }
}

TEST(物品实例Test, ZeroMaximumDurabilityGivesZeroPerUseValue) {
    const 物品数据 d = 定义(1, 1, 0, 100);
    物品列表 列表;
    列表.push_back(std::make_unique<物品实例>(&d));
    提示记录 提示;
    auto 取出 = 列表.front()->减少耐久(列表);
    ASSERT_NE(取出, nullptr);
    EXPECT_EQ(取出->物品价值, 0);
    EXPECT_TRUE(列表.empty());
}

// The grid's removal destroys the item; the toast must still name it and nothing of the
// item may be touched afterwards (the sanitizer build catches a use after free).
TEST(物品实例Test, ExhaustedItemLeavesItsGridWithTheToast) {
    const 物品数据 d = 定义(1, 2, 2, 50);
    测试网格 网格;
    网格.物品.push_back(std::make_unique<物品实例>(&d));
    物品实例& w = *网格.物品.front();
    提示记录 提示;

    w.减少耐久(网格);
    EXPECT_EQ(std::tie(w.剩余使用次数, w.物品价值), std::make_tuple(1, 25));
    EXPECT_EQ(网格.删除次数, 0);
    EXPECT_TRUE(提示.文本.empty());

    w.减少耐久(网格);
    EXPECT_EQ(网格.删除次数, 1);
    EXPECT_TRUE(网格.物品.empty());
    EXPECT_EQ(提示.文本, std::vector<std::string>{"铁精耐久已耗尽"});
}

}  // namespace
