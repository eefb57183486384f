// The dossier through the input path: every way a run ends leaves one entry in the run
// history, the 卷宗 button on the home scene lists it newest first, and the save keeps it
// across a reload; an older save (the run-ready fixture has no history key) starts empty.
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "meta/dossier_fixture.h"
#include "player/record_date.h"
#include "player/run_booking.h"
#include "player/run_history.h"

namespace {

class 卷宗测试 : public 卷宗整局测试 {
  protected:
    卷宗面板逻辑& 打开卷宗() { return 卷宗整局测试::打开卷宗("历程页签"); }
    static std::string 行文字(engine::Widget& 行, const char* 名称) {
        return 行.bind<engine::Text>(名称)->text();
    }
};

TEST_F(卷宗测试, 一局撤离后历程记下它卷宗列出它重新载入仍在) {
    进入游戏();
    ASSERT_TRUE(玩家().幻境历程.empty()) << "an older save starts with no history";
    EXPECT_EQ(打开卷宗().历程行().size(), 0u);
    EXPECT_EQ(dynamic_cast<engine::Text*>(部件("历程概要"))->text(),
              "尚无幻境历程，入幻境一行，归来便记在此处");
    按("关闭按钮");

    进入青岚山谷试炼();
    const int 带入 = 玩家().携带物品总价值();
    搜索("储物袋");
    按("关闭按钮");
    走到("山门");
    走到("溪畔");
    按("倒计时撤离");
    const int 带出 = 玩家().本轮收获();
    const float 已用 = 管理器->起始时间 - 管理器->剩余时间;
    按("撤离按钮");
    等到场景(1);

    ASSERT_EQ(玩家().幻境历程.size(), 1u);
    const 幻境历程条目& 条目 = 玩家().幻境历程.back();
    EXPECT_EQ(条目.幻境, "青岚山谷");
    EXPECT_EQ(条目.难度, 0);
    EXPECT_NEAR(条目.用时, 已用, 1.0f);
    EXPECT_GT(条目.用时, 0);
    EXPECT_EQ(条目.搜刮数, 1);
    EXPECT_EQ(条目.击杀数, 0);
    EXPECT_EQ(条目.带入价值, 带入);
    EXPECT_EQ(条目.带出价值, 带出);
    EXPECT_EQ(条目.结局, "倒计时撤离");
    EXPECT_TRUE(条目.撤离成功);
    EXPECT_EQ(条目.日期, "2027-01-04");

    卷宗面板逻辑& 面板 = 打开卷宗();
    ASSERT_EQ(面板.历程行().size(), 1u);
    engine::Widget& 行 = *面板.历程行().front();
    EXPECT_EQ(行文字(行, "历程标题"), "青岚山谷 · 试炼");
    EXPECT_EQ(行文字(行, "历程结局"), "倒计时撤离");
    EXPECT_EQ(行文字(行, "历程日期"), "2027-01-04");
    EXPECT_EQ(行文字(行, "历程详情"), "用时" + std::to_string(条目.用时) +
                                          "息　搜刮1处　击杀0名\n带入" + std::to_string(带入) +
                                          "灵石　带出" + std::to_string(带出) + "灵石");

    // The save on disk holds it: a reload reads the same entry back.
    const std::vector<幻境历程条目> 存下的 = 玩家().幻境历程;
    玩家().幻境历程.clear();
    ASSERT_TRUE(存档系统::加载存档());
    EXPECT_EQ(玩家().幻境历程, 存下的);
}

// How a lost run ends, by the way it was lost.
TEST_F(卷宗测试, 时间耗尽与从设置离开各记下自己的结局) {
    进入游戏();
    进入青岚山谷试炼();
    for (int i = 0; i < 400 && !管理器->失败; ++i)
        帧(1, 1.0f);
    按("返回按钮");
    等到场景(1);
    进入青岚山谷试炼();
    按("设置面板按钮");
    按("返回按钮");
    按("确定按钮");
    等到场景(0);

    ASSERT_EQ(玩家().幻境历程.size(), 2u);
    EXPECT_EQ(玩家().幻境历程[0].结局, "时间耗尽");
    EXPECT_FALSE(玩家().幻境历程[0].撤离成功);
    EXPECT_EQ(玩家().幻境历程[1].结局, "离开游戏");
    EXPECT_FALSE(玩家().幻境历程[1].撤离成功);
    ASSERT_TRUE(存档系统::加载存档());
    ASSERT_EQ(玩家().幻境历程.size(), 2u);
    EXPECT_EQ(玩家().幻境历程[0].结局, "时间耗尽");
}

TEST(幻境历程, 只留最近五十次最旧的先去) {
    std::vector<幻境历程条目> 历程;
    for (int i = 0; i < 53; ++i) {
        幻境历程条目 条目;
        条目.击杀数 = i;
        记入历程(历程, 条目);
    }
    ASSERT_EQ(历程.size(), 历程上限);
    EXPECT_EQ(历程.front().击杀数, 3);
    EXPECT_EQ(历程.back().击杀数, 52);
}

// A run the game was killed in is booked at the next start: it is in the history too.
TEST(幻境历程, 被中断的一局在下次启动时记为中途断开) {
    玩家数据 玩家;
    玩家.幻境未结算 = true;
    ASSERT_TRUE(结算中断的幻境(玩家));
    ASSERT_EQ(玩家.幻境历程.size(), 1u);
    EXPECT_EQ(玩家.幻境历程.back().结局, "中途断开");
    EXPECT_FALSE(玩家.幻境历程.back().撤离成功);
    EXPECT_EQ(玩家.幻境历程.back().幻境, "");
}

}  // namespace
