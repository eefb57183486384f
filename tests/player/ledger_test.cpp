#include "player/ledger.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/static_tools.h"
#include "inventory/inventory_test_support.h"
#include "player/player_state.h"
#include "support/test_paths.h"

namespace {

class 账本测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        玩家->灵石 = 100;
        玩家->总账.设置旁观者([this](const 账目记录& 记录) { 记录组.push_back(记录); });
    }
    // The warehouse in use and the temporary one full but for 空格 cells.
    void 仓库留空(int 空格) {
        for (物品列表* 列表 : {&玩家->一号仓库, &玩家->临时仓库})
            for (int r = 0; r < 静态工具::仓库高; ++r)
                for (int c = 0; c < 静态工具::仓库宽; ++c)
                    列表->push_back(新物品(碎石, r, c));
        for (int i = 0; i < 空格; ++i)
            玩家->临时仓库.pop_back();
    }
    std::size_t 件数() {
        std::size_t n = 0;
        for (const 物品列表* 列表 : {&玩家->一号仓库, &玩家->临时仓库})
            n += 列表->size();
        return n;
    }

    测试玩家 玩家;
    提示记录 提示;
    测试定义 定义;
    const 物品数据& 碎石 = 定义.新定义("碎石", 1, 1);
    const 物品数据& 灵草 = 定义.新定义("灵草", 1, 1);
    std::vector<账目记录> 记录组;
};

TEST_F(账本测试, 付不起或放不下的账单什么也不改) {
    struct 例 {
        const char* 说明;
        int 灵石;
        int 件;
        int 空格;
        const char* 提示;
    };
    for (const 例& e : {例{"stones short", -101, 0, 120, "灵石不足"},
                        例{"room for two of three", -10, 3, 2, "放不下"},
                        例{"stones short and no room", -101, 1, 0, "灵石不足"}}) {
        SCOPED_TRACE(e.说明);
        玩家->一号仓库.clear();
        玩家->临时仓库.clear();
        仓库留空(e.空格);
        玩家->总账.已存档();
        const std::size_t 之前件数 = 件数();
        提示.文本.clear();
        EXPECT_FALSE(玩家->总账.办理(
            {.目 = 账目::商会购买,
             .收支 = e.灵石,
             .天命点 = 1,
             .入库 = std::vector<const 物品数据*>(static_cast<std::size_t>(e.件), &灵草),
             .放不下提示 = "放不下",
             .提示 = {"成交"}}));
        EXPECT_EQ(提示.文本, std::vector<std::string>{e.提示});
        EXPECT_EQ(玩家->灵石, 100);
        EXPECT_EQ(玩家->属性点, 0);
        EXPECT_EQ(件数(), 之前件数);
        EXPECT_FALSE(玩家->总账.欠存档());
        EXPECT_TRUE(记录组.empty());
    }
}

TEST_F(账本测试, 付得起的账单整张付清并记下去处和欠存档) {
    玩家->总账.已存档();
    账单 单{.目 = 账目::商会购买,
            .收支 = -100,
            .入库 = {&灵草, &灵草},
            .提示 = {"成交"},
            .后提示 = {"收好"}};
    单.交出.push_back(新物品(碎石));
    const 物品实例* 交出 = 单.交出.front().get();
    ASSERT_TRUE(玩家->总账.办理(std::move(单)));
    EXPECT_EQ(玩家->灵石, 0);
    EXPECT_EQ(玩家->一号仓库.size(), 2u);
    ASSERT_EQ(提示.文本.size(), 4u);
    EXPECT_EQ(提示.文本.front(), "成交");
    EXPECT_EQ(提示.文本.back(), "收好") << "after the items' own toasts";
    EXPECT_TRUE(玩家->总账.欠存档());
    EXPECT_EQ(玩家->总账.累计灵石(账目::商会购买), -100);
    ASSERT_EQ(记录组.size(), 1u);
    EXPECT_EQ(记录组[0].灵石变动, -100);
    EXPECT_EQ(记录组[0].交出, std::vector<const 物品实例*>{交出});
    EXPECT_EQ(记录组[0].入库.size(), 2u);
}

TEST_F(账本测试, 灵石的和在整数的两端停住而不绕回) {
    玩家->灵石 = INT_MAX - 5;
    ASSERT_TRUE(玩家->总账.办理({.目 = 账目::批量出售, .收支 = 100}));
    EXPECT_EQ(玩家->灵石, INT_MAX);
    ASSERT_EQ(记录组.size(), 1u);
    EXPECT_EQ(记录组[0].灵石变动, 5) << "what was actually added";
    EXPECT_EQ(饱和相加(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(饱和相加(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(饱和相乘(10, INT_MAX / 2), INT_MAX);
    EXPECT_EQ(饱和相乘(-10, INT_MAX / 2), INT_MIN);
    EXPECT_FALSE(玩家->总账.办理({.目 = 账目::商会抽奖, .收支 = INT_MIN}));
    EXPECT_EQ(玩家->灵石, INT_MAX);
}

TEST_F(账本测试, 按名改变的灵石也记在账上其余属性照常改) {
    玩家->改变属性("灵石", -150);
    EXPECT_EQ(玩家->灵石, -50) << "changed by name, unchecked";
    玩家->总账.改变属性("灵石", 70, 账目::事件奖励);
    玩家->总账.改变属性("悟性", 2, 账目::事件奖励);
    EXPECT_EQ(玩家->灵石, 20);
    EXPECT_EQ(玩家->悟性, 2);
    EXPECT_EQ(玩家->总账.累计灵石(账目::按名改变), -150);
    EXPECT_EQ(玩家->总账.累计灵石(账目::事件奖励), 70);
    EXPECT_EQ(记录组.size(), 2u) << "only the stones are booked";
}

TEST_F(账本测试, 几张账单一起查一起付) {
    std::vector<账单> 单组;
    单组.push_back({.目 = 账目::里程碑奖励, .收支 = 10, .入库 = {&灵草}});
    单组.push_back({.目 = 账目::里程碑奖励, .天命点 = 2, .入库 = {&灵草}});
    仓库留空(1);
    EXPECT_FALSE(玩家->总账.办理(std::move(单组)));
    EXPECT_EQ(提示.文本, std::vector<std::string>{std::string(奖励放不下提示)});
    EXPECT_EQ(玩家->灵石, 100) << "the first alone would have fitted";

    玩家->临时仓库.pop_back();
    单组.clear();
    单组.push_back({.目 = 账目::里程碑奖励, .收支 = 10, .入库 = {&灵草}});
    单组.push_back({.目 = 账目::里程碑奖励, .天命点 = 2, .入库 = {&灵草}});
    EXPECT_TRUE(玩家->总账.办理(std::move(单组)));
    EXPECT_EQ(玩家->灵石, 110);
    EXPECT_EQ(玩家->属性点, 2);
    EXPECT_EQ(记录组.size(), 2u);
}

TEST(账本, 每种账目有自己的名字) {
    std::set<std::string_view> 名字;
    for (std::size_t i = 0; i < 账目数; ++i)
        名字.insert(账目名称(static_cast<账目>(i)));
    EXPECT_EQ(名字.size(), 账目数);
    EXPECT_FALSE(名字.contains("")) << "the balance report totals stones under these names";
    EXPECT_EQ(账目名称(账目::法宝精炼), "法宝精炼");
}

// Loading a save and a new game set the stones as part of whole records; any other write of
// a 灵石 member, anywhere in the game, is the ledger's.
TEST(账本, 只有账本写灵石) {
    const std::regex 写入(
        R"((\.|->)灵石\s*([-+*/%]?=[^=]|\+\+|--)|(\+\+|--)\s*[^\s;]*(\.|->)灵石)");
    const std::filesystem::path 源码 = std::filesystem::path(tests_folder()) / ".." / "src";
    std::string 别处;
    for (const auto& 项 : std::filesystem::recursive_directory_iterator(源码)) {
        const auto 后缀 = 项.path().extension();
        if (后缀 != ".cpp" && 后缀 != ".h") continue;
        if (项.path().filename() == "ledger.cpp") continue;
        std::ifstream 文件(项.path());
        std::string 行;
        for (int 行号 = 1; std::getline(文件, 行); ++行号)
            if (行.find("灵石") != std::string::npos && std::regex_search(行, 写入))
                别处 +=
                    项.path().filename().string() + ":" + std::to_string(行号) + " " + 行 + "\n";
    }
    EXPECT_EQ(别处, "") << "the stones change only through 玩家数据::总账";
    EXPECT_GT(std::distance(std::filesystem::recursive_directory_iterator(源码),
                            std::filesystem::recursive_directory_iterator()),
              100)
        << "the source tree is where the tests expect it";
}

}  // namespace
