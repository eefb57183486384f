#include <gtest/gtest.h>

#include "storage_screen_fixture.h"

namespace {

class 揭示测试 : public 储物界面测试 {
  protected:
    // A searched container's list shown in the main grid, as in a realm.
    void 打开容器(int 宽 = 5, int 高 = 5) {
        管理器->打开面板("容器面板");
        面板->显示(&箱子, 宽, 高, "储物袋");
    }
    // Game time from now until the item is revealed (a failure past 20 s).
    float 等到揭示(const 物品实例& 物品) {
        float 用时 = 0;
        while (!物品.是否揭示 && 用时 < 20) {
            帧();
            用时 += 帧长;
        }
        return 用时;
    }
    物品列表 箱子;
};

TEST_F(揭示测试, 二品五百灵石的物品在二点五秒后的那一帧揭示并响紫音) {
    const 物品数据& 玉佩 = 定义.新定义("玉佩", 1, 1, 11, 2, 500);
    物品实例& 物品 = 放入(箱子, 玉佩, -1, -1, false);
    打开容器();
    物品逻辑& 图 = *仓库().图标(物品);
    EXPECT_EQ(图.color(), 容器类::背景颜色(2)) << "a hidden item shows its quality colour";
    EXPECT_EQ(图.物品图标->sprite(), 仓库().未揭示);
    帧();  // the reveal starts: the indicator sits on the icon
    ASSERT_TRUE(仓库().正在揭示);
    ASSERT_NE(仓库().mo.get(), nullptr);
    EXPECT_EQ(仓库().mo.get()->parent(), &图);
    const float 用时 = 等到揭示(物品);
    EXPECT_GT(用时, 2.5f);
    EXPECT_LE(用时, 2.5f + 帧长 + 1e-4f);
    EXPECT_EQ(仓库().mo.get(), nullptr);
    EXPECT_NE(图.物品图标->sprite(), 仓库().未揭示);
    EXPECT_EQ(录音->effects(), std::vector<std::string>{"reveal_purple"});
}

TEST_F(揭示测试, 被打断的揭示时间计入下一次) {
    const 物品数据& 玉佩 = 定义.新定义("玉佩", 1, 1, 11, 2, 500);
    物品实例& 物品 = 放入(箱子, 玉佩, -1, -1, false);
    打开容器();
    帧();
    帧(90);  // 1.5 s towards 2.5 s
    仓库().刷新容器();
    EXPECT_FALSE(仓库().正在揭示);
    EXPECT_NEAR(仓库().计时器, 1.5f, 1e-3f);
    const float 用时 = 等到揭示(物品);
    // One frame restarts the reveal; then the remaining second.
    EXPECT_GT(用时, 1.0f);
    EXPECT_LE(用时, 1.0f + 2 * 帧长 + 1e-4f);
}

TEST_F(揭示测试, 按列表顺序逐个揭示各品阶的声音) {
    const 物品数据& 灵 = 定义.新定义("灵品", 1, 1, 1, 1, 0);
    const 物品数据& 玄 = 定义.新定义("玄品", 1, 1, 1, 3, 0);
    const 物品数据& 绝 = 定义.新定义("绝品", 1, 1, 1, 5, 0);
    const 物品数据& 良 = 定义.新定义("良品", 1, 1, 1, 0, 0);
    物品实例& a = 放入(箱子, 灵, -1, -1, false);
    物品实例& b = 放入(箱子, 玄, -1, -1, false);
    物品实例& c = 放入(箱子, 绝, -1, -1, false);
    物品实例& d = 放入(箱子, 良, -1, -1, false);
    打开容器();
    帧();
    等到揭示(a);
    EXPECT_FALSE(b.是否揭示) << "one item at a time";
    等到揭示(b);
    EXPECT_FALSE(c.是否揭示);
    等到揭示(c);
    // Quality 0 worth nothing takes the first frame past 1.0 s.
    帧();
    const float 用时 = 等到揭示(d);
    EXPECT_GT(用时, 1.0f - 帧长);
    EXPECT_LE(用时, 1.0f + 帧长 + 1e-4f);
    EXPECT_EQ(录音->effects(), (std::vector<std::string>{"reveal_gold", "reveal_red"}));
    帧(120);
    EXPECT_FALSE(仓库().正在揭示);
    EXPECT_EQ(仓库().mo.get(), nullptr);
}

TEST_F(揭示测试, 正在揭示的物品被移走后不再揭示它) {
    const 物品数据& 玉佩 = 定义.新定义("玉佩", 1, 1, 11, 2, 500);
    物品实例& 物品 = 放入(箱子, 玉佩, -1, -1, false);
    打开容器();
    帧(30);
    仓库().删除物品(物品);
    帧(300);
    EXPECT_EQ(仓库().物品, nullptr);
    EXPECT_TRUE(录音->effects().empty());
    EXPECT_TRUE(网格一致(仓库()));
}

TEST(揭示时间, 价值与品阶和搜刮速度) {
    测试定义 定义;
    const auto 物品 = 新物品(定义.新定义("宝", 1, 1, 1, 5, 3000));
    EXPECT_FLOAT_EQ(容器类::揭示时间(*物品, 100), 6.5f);
    EXPECT_FLOAT_EQ(容器类::揭示时间(*物品, 50), 3.25f);
    EXPECT_EQ(容器类::背景颜色(7), (engine::Color{0, 0, 0, 0.8f}));
    EXPECT_EQ(容器类::背景颜色(3), (engine::Color{0.854f, 0.388f, 0.0f, 0.8f}));
}

}  // namespace
