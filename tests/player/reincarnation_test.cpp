/*
 * Exercises the plan of a new life: 新一世推演 is built from the player, collects attribute points, and
 * changes the player only when 确认 is called. The tests vary the realm reached, the points at hand
 * and the kind of start, then compare what the plan shows with what the player holds before and
 * after confirming. The last test covers the check before a rebirth and the summary of the life
 * that ends.
 */
#include "player/reincarnation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/static_tools.h"
#include "player/growth_fixture.h"

namespace {

using 推演 = 新一世推演;

TEST_F(成长测试, ARebirthBringsTheDestinyPointsOfTheRealmReachedOnConfirmOnly) {
    struct 用例 {
        int 境界;
        int 点数;
        const char* 提示;
    };
    for (const 用例& c : std::vector<用例>{{1, 0, "转世时境界未达到筑基期,无法增加天命点"},
                                           {2, 5, "转世时境界为筑基期,天命点+5"},
                                           {3, 10, "转世时境界为金丹期,天命点+10"},
                                           {4, 20, "转世时境界为元婴期,天命点+20"}}) {
        SCOPED_TRACE(c.境界);
        提示们.clear();
        玩家.属性点 = 10;
        玩家.境界 = c.境界;
        // Building the plan reports the award at once, but the plan holds it apart from the player
        // until it is confirmed.
        推演 新一世(玩家, 转世方式::转世重修);
        EXPECT_EQ(提示们, std::vector<std::string>{c.提示});
        EXPECT_EQ(新一世.剩余属性点(), 10 + c.点数);
        EXPECT_EQ(玩家.属性点, 10);  // nothing granted yet
        新一世.确认(玩家);
        EXPECT_EQ(玩家.属性点, 10 + c.点数);
        EXPECT_EQ(玩家.境界, 1);
    }
}

TEST_F(成长测试, PlanningARebirthAgainNeverMintsPointsAndTwoRebirthsGiveTwoAwards) {
    玩家.属性点 = 10;
    玩家.境界 = 3;
    {
        // Leaves scope without being confirmed, so its award of 10 must be lost: the first
        // confirmed life ends at 20, not 30.
        推演 放弃的(玩家, 转世方式::转世重修);  // opened, then the game stopped
    }
    推演 第一世(玩家, 转世方式::转世重修);
    第一世.确认(玩家);
    EXPECT_EQ(玩家.属性点, 20);
    // Confirming set the realm back to 1, so it has to be raised again to earn a second award.
    玩家.境界 = 3;
    推演 第二世(玩家, 转世方式::转世重修);
    第二世.确认(玩家);
    EXPECT_EQ(玩家.属性点, 30);
    EXPECT_EQ(玩家.累积重修次数, 2);
}

TEST_F(成长测试, PointsGrantedWhileAPlanIsOpenAreKept) {
    玩家.属性点 = 10;
    玩家.境界 = 2;
    推演 新一世(玩家, 转世方式::转世重修);
    玩家.属性点 += 10;  // an achievement paid out meanwhile
    // The plan reads the points from the player anew: 10 + 10 granted meanwhile + 5 for the realm.
    EXPECT_EQ(新一世.剩余属性点(), 25);
    新一世.确认(玩家);
    EXPECT_EQ(std::tie(玩家.属性点, 玩家.剩余属性点), std::make_tuple(25, 25));
}

TEST_F(成长测试, PointsStopAtEachCapAndWhenNoneAreLeft) {
    玩家.属性点 = 300;
    推演 新一世(玩家, 转世方式::创建角色);
    // From the base of 5, exactly 95 points lead to the cap of 100.
    for (int i = 0; i < 95; ++i)
        ASSERT_TRUE(新一世.增加属性(推演::灵根)) << i;
    提示们.clear();
    EXPECT_FALSE(新一世.增加属性(推演::灵根));
    EXPECT_EQ(提示们, std::vector<std::string>{"灵根已达上限（100）"});
    EXPECT_EQ(std::make_pair(新一世.显示值(推演::灵根), 新一世.剩余属性点()),
              std::make_pair(100, 205));
    while (新一世.增加属性(推演::寿命)) {
    }
    EXPECT_EQ(std::make_pair(新一世.显示值(推演::寿命), 新一世.加点(推演::寿命)),
              std::make_pair(150, 50));
    EXPECT_EQ(提示们.back(), "寿命已达上限（150）");
    EXPECT_FALSE(新一世.增加属性(9));  // no such attribute: nothing spent
    EXPECT_EQ(新一世.剩余属性点(), 155);
    // From 10 to 100 takes 90 of the 155 points left. The remaining 65 then run out on 体魄 before
    // it reaches a cap, which gives the other reason to stop.
    while (新一世.增加属性(推演::丹毒)) {
    }
    EXPECT_EQ(新一世.显示值(推演::丹毒), 100);
    while (新一世.增加属性(推演::体魄)) {
    }
    EXPECT_EQ(新一世.剩余属性点(), 0);
    EXPECT_EQ(提示们.back(), "剩余天命点不足！");
    // Points are only planned so far, so all of them come back.
    新一世.重置所有加点();
    EXPECT_EQ(新一世.剩余属性点(), 300);
}

TEST_F(成长测试, CharacterCreationAppliesThePointsToTheNewGameValues) {
    玩家.属性点 = 10;
    玩家.累积重修次数 = -1;
    推演 新一世(玩家, 转世方式::创建角色);
    EXPECT_TRUE(提示们.empty());
    新一世.增加属性(推演::神识);
    新一世.增加属性(推演::神识);
    新一世.增加属性(推演::福缘);
    新一世.确认(玩家);
    EXPECT_EQ(std::tie(玩家.神识上限, 玩家.当前神识, 玩家.神识加点, 玩家.福缘, 玩家.剩余属性点,
                       玩家.累积重修次数, 玩家.等级),
              std::make_tuple(7, 7, 2, 2, 7, 0, 1));
}

TEST_F(成长测试, ARebirthStartsFromTheBaseValuesPlusEveryPointEverPlaced) {
    // An old life: strong, high level, with points placed in an earlier life.
    玩家.灵根加点 = 3;
    玩家.灵根 = 40;
    玩家.神识加点 = 2;
    玩家.神识上限 = 60;
    玩家.属性点 = 15;
    玩家.等级 = 25;
    玩家.境界 = 3;
    玩家.这世击杀数 = 9;
    玩家.累积击杀数 = 90;
    玩家.灵石 = 777;
    推演 新一世(玩家, 转世方式::转世重修);
    // The strong values of the old life do not count: the base of 5 plus the 3 points placed
    // earlier gives 8, not 40.
    EXPECT_EQ(新一世.显示值(推演::灵根), 5 + 3);
    EXPECT_EQ(新一世.显示值(推演::神识), 5 + 2);
    新一世.增加属性(推演::灵根);
    新一世.确认(玩家);
    EXPECT_EQ(std::tie(玩家.灵根, 玩家.灵根加点, 玩家.神识上限, 玩家.当前神识, 玩家.属性点,
                       玩家.等级, 玩家.境界, 玩家.这世击杀数, 玩家.累积击杀数, 玩家.灵石),
              std::make_tuple(9, 4, 7, 7, 25, 1, 1, 0, 90, 777));
}

TEST_F(成长测试, ARebirthWaitsForAnEmptyTreasureBagAndSumsUpTheLifeThatEnds) {
    EXPECT_TRUE(可以转世(玩家));
    放入(玩家.玩家法宝袋, "青锋剑");
    EXPECT_FALSE(可以转世(玩家));
    EXPECT_EQ(提示们.back(), "请将法宝放入仓库方可转世重修");
    玩家.等级 = 11;
    玩家.这世击杀数 = 3;
    玩家.这世搜刮数 = 4;
    玩家.这世进幻境次数 = 5;
    玩家.这世带出价值 = 600;
    玩家.这世单次带出最高价值 = 700;
    EXPECT_EQ(上一世数据(玩家), "达到境界:" + 静态工具::境界名称(11) +
                                    "\n击杀敌人数量:3\n搜索容器数量:4\n进入幻境次数:5 \n"
                                    "带出总价值:600 \n单次带出最高价值:700 \n");
}

}  // namespace
