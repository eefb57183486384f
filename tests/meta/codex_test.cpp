// The codex through the input path: what a run's search reveals, a battle's enemy and a
// learned technique enter it with their places and the day; the 图鉴 page shows them and
// silhouettes the rest, tells nothing of an unmet one, and the save keeps it across a
// reload and a rebirth; an older save starts with an empty codex.
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "meta/dossier_fixture.h"
#include "player/codex.h"
#include "player/record_date.h"
#include "player/reincarnation.h"

namespace {

class 图鉴测试 : public 卷宗整局测试 {
  protected:
    卷宗面板逻辑& 打开图鉴() { return 打开卷宗("图鉴页签"); }
    std::string 详情() { return dynamic_cast<engine::Text*>(部件("图鉴详情"))->text(); }
    // Taps a codex cell, first scrolling the list with the wheel until the cell shows.
    void 点格(const 卷宗面板逻辑::图鉴格& 格) {
        const engine::Rect 列表 = 部件("图鉴列表")->screen_rect();
        app->input().mouse_move(列表.center());
        帧();
        for (int i = 0; i < 200 && !列表.contains(格.按钮->screen_rect().center()); ++i) {
            // Screen y is up: a cell below the middle comes up as the list scrolls on.
            const bool 在下 = 格.按钮->screen_rect().center().y < 列表.center().y;
            app->input().scroll(在下 ? -1.0f : 1.0f);
            帧();
        }
        ASSERT_TRUE(列表.contains(格.按钮->screen_rect().center())) << 格.名称;
        app->input().tap(格.按钮->screen_rect().center());
        帧(3);
    }
};

TEST_F(图鉴测试, 搜出的物品记下来处与日期图鉴页显示它其余为剪影重新载入与转世后仍在) {
    进入游戏();
    EXPECT_TRUE(玩家().图鉴.empty()) << "an older save starts with an empty codex";
    进入青岚山谷试炼();
    容器类& 网格 = 搜索("储物袋");
    ASSERT_FALSE(网格.容器内物品().empty());
    std::vector<std::string> 所见;
    for (const auto& 物品 : 网格.容器内物品())
        所见.push_back(物品->数据->物品名);
    按("关闭按钮");
    for (const std::string& 名 : 所见) {
        const 图鉴条目* 条目 = 查阅图鉴(玩家().图鉴, 图鉴物品, 名);
        ASSERT_NE(条目, nullptr) << 名;
        EXPECT_GE(条目->次数, 1);
        EXPECT_EQ(条目->首见日期, "2027-01-04");
        EXPECT_EQ(条目->来处, std::vector<std::string>{"青岚山谷 · 储物袋"});
    }
    走到("山门");
    走到("溪畔");
    按("倒计时撤离");
    按("撤离按钮");
    等到场景(1);

    卷宗面板逻辑& 面板 = 打开图鉴();
    ASSERT_EQ(面板.当前页(), 卷宗面板逻辑::页::图鉴);
    const auto& 格组 = 面板.图鉴格组();
    ASSERT_EQ(格组.size(), 物品数据管理器::实例().定义().物品.全部().size());
    std::size_t 见过 = 0, 未见 = 格组.size();
    for (std::size_t i = 0; i < 格组.size(); ++i) {
        const bool 应见 = 查阅图鉴(玩家().图鉴, 图鉴物品, 格组[i].名称) != nullptr;
        EXPECT_EQ(格组[i].已见, 应见) << 格组[i].名称;
        const std::string 格名 = 格组[i].按钮->bind<engine::Text>("图鉴格名")->text();
        EXPECT_EQ(格名, 应见 ? 格组[i].名称 : "？？？");
        if (应见 && 见过 == 0) 见过 = i + 1;
        if (!应见 && 未见 == 格组.size()) 未见 = i;
    }
    ASSERT_GT(见过, 0u);
    ASSERT_LT(未见, 格组.size());

    // A tap on a met cell tells its count, day and place; on an unmet one only that.
    点格(格组[见过 - 1]);
    const std::string 见过的 = 格组[见过 - 1].名称;
    EXPECT_NE(详情().find(见过的 + "\n得见"), std::string::npos) << 详情();
    EXPECT_NE(详情().find("首见于2027-01-04\n得于：青岚山谷 · 储物袋"), std::string::npos)
        << 详情();
    点格(格组[未见]);
    EXPECT_EQ(详情(), "尚未得见。入幻境搜寻，见过便记在此处。");

    // The keys: 2 is the techniques, 3 the enemies, Tab the history.
    app->input().press_key("2");
    帧(2);
    EXPECT_EQ(面板.当前类别(), 1);
    app->input().press_key("tab");
    帧(2);
    EXPECT_EQ(面板.当前页(), 卷宗面板逻辑::页::历程);

    const 图鉴表 存下的 = 玩家().图鉴;
    玩家().图鉴.clear();
    ASSERT_TRUE(存档系统::加载存档());
    EXPECT_EQ(玩家().图鉴, 存下的);
    新一世推演(玩家(), 转世方式::转世重修).确认(玩家());
    EXPECT_EQ(玩家().图鉴, 存下的) << "a rebirth keeps the codex";
}

TEST(图鉴, 再见只加次数来处至多记六处日期是初见那天) {
    固定记事日期("2027-01-04");
    图鉴表 图鉴;
    记入图鉴(图鉴, 图鉴敌人, "灵狐", "青岚山谷", 0);
    固定记事日期("2027-01-05");
    for (int i = 0; i < 8; ++i)
        记入图鉴(图鉴, 图鉴敌人, "灵狐", "幻境" + std::to_string(i % 7));
    记入图鉴(图鉴, 图鉴敌人, "灵狐", "青岚山谷");
    固定记事日期("");
    ASSERT_EQ(图鉴.size(), 1u);
    EXPECT_EQ(图鉴[0].次数, 9);
    EXPECT_EQ(图鉴[0].首见日期, "2027-01-04");
    EXPECT_EQ(图鉴[0].来处,
              (std::vector<std::string>{"青岚山谷", "幻境0", "幻境1", "幻境2", "幻境3", "幻境4"}));
    EXPECT_EQ(查阅图鉴(图鉴, 图鉴物品, "灵狐"), nullptr) << "kinds are apart";
}

}  // namespace
