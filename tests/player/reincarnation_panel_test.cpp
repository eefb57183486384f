#include "player/reincarnation_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "player/home_panels_fixture.h"

namespace {

using 转世面板测试 = 洞府面板测试;

TEST_F(转世面板测试, ANewSaveOpensCharacterCreationWhichOnlyTheConfirmationCloses) {
    玩家.新存档 = true;
    玩家.属性点 = 10;
    玩家.累积重修次数 = -1;
    进入洞府();
    auto& 转世 = 面板<转世面板逻辑>("转世面板");
    ASSERT_EQ(管理器->当前面板, &转世);
    EXPECT_TRUE(玩家.新存档) << "until the new life is confirmed";
    EXPECT_FALSE(转世.前世按钮->active_self());
    EXPECT_EQ(文本("转世面板", "灵根值"), "5");

    返回键();
    EXPECT_EQ(管理器->当前面板, &转世);
    点击("转世面板", "灵根加点按钮");
    点击("转世面板", "神识加点按钮");
    EXPECT_EQ(文本("转世面板", "灵根值"), "6");
    EXPECT_EQ(文本("转世面板", "剩余点"), "剩余天命点: 8");
    EXPECT_EQ(文本("转世面板", "说明"), "神识：探查周遭所用，每次探查耗去一点");
    // A point taken back returns to the pool; none is taken below what was placed.
    点击("转世面板", "悟性加点按钮");
    点击("转世面板", "悟性减点按钮");
    点击("转世面板", "福缘减点按钮");
    EXPECT_EQ(文本("转世面板", "悟性值"), "1");
    EXPECT_EQ(文本("转世面板", "福缘值"), "1");
    EXPECT_EQ(文本("转世面板", "剩余点"), "剩余天命点: 8");
    EXPECT_EQ(文本("转世面板", "说明"), "福缘：搜寻与抽奖时更易得到上品");
    EXPECT_EQ(玩家.灵根, 5);  // only a plan so far
    EXPECT_EQ(存档内容(), "");

    点击("转世面板", "确认按钮");
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_FALSE(转世.active_self());
    EXPECT_EQ(std::tie(玩家.灵根, 玩家.神识上限, 玩家.剩余属性点, 玩家.累积重修次数),
              std::make_tuple(6, 6, 8, 0));
    EXPECT_FALSE(玩家.新存档);
    EXPECT_NE(存档内容(), "");
    EXPECT_NE(存档内容().find("\"新存档\": false"), std::string::npos);
}

TEST_F(转世面板测试, ARebirthLeavesTheSaveAndThePlayerAloneUntilConfirmed) {
    进入洞府();
    玩家.境界 = 3;
    玩家.等级 = 21;
    玩家.属性点 = 10;
    玩家.灵根 = 30;
    ASSERT_TRUE(存档系统::保存游戏());
    const std::string 旧存档 = 存档内容();

    auto& 转世 = 面板<转世面板逻辑>("转世面板");
    管理器->打开面板("转世面板");
    转世.开始转世();
    帧();
    EXPECT_TRUE(转世.前世按钮->active_self());
    EXPECT_EQ(文本("转世面板", "剩余点"), "剩余天命点: 20");
    EXPECT_EQ(文本("转世面板", "灵根值"), "5");  // the new life's base
    点击("转世面板", "灵根加点按钮");
    EXPECT_EQ(std::tie(玩家.境界, 玩家.等级, 玩家.属性点, 玩家.灵根),
              std::make_tuple(3, 21, 10, 30));
    EXPECT_EQ(存档内容(), 旧存档);

    点击("转世面板", "前世按钮");
    EXPECT_TRUE(部件("转世面板", "前世面板").active_self());
    EXPECT_NE(文本("转世面板", "前世文本").find("达到境界:"), std::string::npos);
    返回键();  // closes the summary, not the panel
    EXPECT_FALSE(部件("转世面板", "前世面板").active_self());
    EXPECT_EQ(管理器->当前面板, &转世);

    点击("转世面板", "确认按钮");
    EXPECT_EQ(std::tie(玩家.境界, 玩家.等级, 玩家.属性点, 玩家.灵根, 玩家.灵根加点),
              std::make_tuple(1, 1, 20, 6, 1));
    EXPECT_NE(存档内容(), 旧存档);
    // Nothing is planned any more: the back key may close the panel again if it shows.
    EXPECT_TRUE(转世.可用返回键关闭());
}

// A rebirth started by mistake can be called off with the back key: the plan is dropped,
// the player and the save stay as they were, and the next rebirth plans afresh.
TEST_F(转世面板测试, TheBackKeyCallsOffARebirthButNotCharacterCreation) {
    进入洞府();
    玩家.境界 = 2;
    玩家.属性点 = 10;
    ASSERT_TRUE(存档系统::保存游戏());
    const std::string 旧存档 = 存档内容();
    auto& 转世 = 面板<转世面板逻辑>("转世面板");
    管理器->打开面板("转世面板");
    转世.开始转世();
    帧();
    点击("转世面板", "灵根加点按钮");
    返回键();
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_FALSE(转世.推演());
    EXPECT_EQ(std::tie(玩家.境界, 玩家.属性点, 玩家.灵根加点), std::make_tuple(2, 10, 0));
    EXPECT_EQ(存档内容(), 旧存档);

    管理器->打开面板("转世面板");
    转世.开始转世();
    帧();
    ASSERT_TRUE(转世.推演());
    EXPECT_EQ(转世.推演()->加点(新一世推演::灵根), 0);
}

TEST_F(转世面板测试, HoldingAPlusButtonRepeatsEverFasterUntilReleased) {
    玩家.新存档 = true;
    玩家.属性点 = 200;
    玩家.悟性 = 1;
    进入洞府();
    auto& 按钮 = 部件("转世面板", "悟性加点按钮");
    const auto 已加 = [&] { return 面板<转世面板逻辑>("转世面板").推演()->加点(4); };
    按下(按钮);
    EXPECT_EQ(已加(), 1);
    帧(30);  // just short of the first delay of 0.5 s
    EXPECT_EQ(已加(), 1);
    帧(2);
    EXPECT_EQ(已加(), 2);
    帧(64 * 5);  // held 5.5 s: the interval has shrunk to its shortest
    const int 五秒后 = 已加();
    帧(64);
    EXPECT_GE(已加() - 五秒后, 9);  // about ten a second
    松开(按钮);
    const int 松开后 = 已加();
    帧(64);
    EXPECT_EQ(已加(), 松开后);
}

}  // namespace
