// Event choices and the windows of events and evacuation points on the realm scene.
#include <string>
#include <vector>

#include "data/event_definition.h"
#include "engine/ui/text.h"
#include "inventory/grid_container.h"
#include "inventory/inventory_test_support.h"
#include "inventory/storage_panel.h"
#include "run/evacuation_window.h"
#include "run/event_rules.h"
#include "run/event_window.h"
#include "run/map_area.h"
#include "run/realm_scene_fixture.h"
#include "run/run_option.h"
#include "shell/scene_switcher.h"
#include "shell/ui_manager.h"

namespace {

// One row of the settlement table. 原有 goes into health, stones and 福缘 alike, so a row can name any
// of the three in 属性; 之后 is what that attribute must read afterwards.
struct 代价用例 {
    const char* 说明;
    代价类型 代价;
    const char* 属性;
    int 减少值;
    int 原有;
    代价结果 结果;
    int 之后;
    std::vector<std::string> 提示;
};

class 代价测试 : public ::testing::TestWithParam<代价用例> {};

TEST_P(代价测试, 付出或门槛与提示) {
    const 代价用例& 例 = GetParam();
    测试玩家 玩家;
    // Above every 原有 in the table, so the starting health of 100 lies within the maximum.
    玩家->气血上限 = 200;
    玩家->当前气血 = 例.原有;
    玩家->灵石 = 例.原有;
    玩家->福缘 = 例.原有;
    事件选项 选项;
    选项.代价 = 例.代价;
    选项.代价属性 = 例.属性;
    选项.减少值 = 例.减少值;
    选项.满足代价文本 = "满足";
    选项.不满足代价文本 = "不满足";
    提示记录 提示;
    EXPECT_EQ(结算代价(*玩家, 选项), 例.结果);
    EXPECT_EQ(玩家->查询属性(例.属性), 例.之后);
    EXPECT_EQ(提示.文本, 例.提示);
}

// Thresholds compare and take nothing: 3 against 3 passes and stays 3. Payments differ by
// attribute when short: health 10 against 30 drops to 0 and reports 付出未满足, while 29 stones against
// 30 are refused and stay 29. Exactly 30 stones is enough. The cases are named by index because
// gtest allows no spaces or punctuation in a parameter name, which rules out 说明.
INSTANTIATE_TEST_SUITE_P(
    事件选项, 代价测试,
    testing::Values(
        代价用例{"free", 代价类型::无, "福缘", 0, 5, 代价结果::满足, 5, {}},
        代价用例{"threshold met", 代价类型::门槛, "福缘", 3, 3, 代价结果::满足, 3, {"满足"}},
        代价用例{"threshold missed", 代价类型::门槛, "福缘", 3, 2, 代价结果::未满足, 2, {"不满足"}},
        代价用例{
            "health paid", 代价类型::属性值, "当前气血", 30, 100, 代价结果::满足, 70, {"满足"}},
        代价用例{"health short, paid anyway",
                 代价类型::属性值,
                 "当前气血",
                 30,
                 10,
                 代价结果::付出未满足,
                 0,
                 {"不满足"}},
        代价用例{"stones paid", 代价类型::属性值, "灵石", 30, 30, 代价结果::满足, 0, {"满足"}},
        代价用例{"purse too small: refused",
                 代价类型::属性值,
                 "灵石",
                 30,
                 29,
                 代价结果::未满足,
                 29,
                 {"不满足"}},
        代价用例{"enemy cost does nothing", 代价类型::敌人, "福缘", 0, 4, 代价结果::未满足, 4, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(代价说明, 按钮上的代价以玩家的话写出) {
    const struct {
        代价类型 代价;
        const char* 属性;
        int 值;
        const char* 说明;
    } 用例[] = {
        {代价类型::属性值, "当前气血", 120, "（气血-120）"},
        {代价类型::门槛, "神识", 6, "（需神识6）"},
        {代价类型::门槛, "境界", 3, "（需金丹）"},   // a realm by its name, not its number
        {代价类型::门槛, "境界", 9, "（需境界9）"},  // no such realm: the number as it is
        {代价类型::无, "灵石", 0, ""},
    };
    for (const auto& u : 用例) {
        事件选项 c;
        c.代价 = u.代价;
        c.代价属性 = u.属性;
        c.减少值 = u.值;
        EXPECT_EQ(代价说明(c), u.说明) << u.属性 << " " << u.值;
    }
}

// ---- the windows on the realm scene ----

class 事件窗口测试 : public 幻境场景测试 {
  protected:
    // The definitions load in the base SetUp and the scene is built from them, so the window
    // manager and the current node can be fetched only after both.
    void SetUp() override {
        幻境场景测试::SetUp();
        进入幻境();
        界面 = UI管理器::_instance();
        节点 = 管理器->当前节点;
    }
    // Puts events on the current node and lists its options again.
    void 放置事件(std::vector<std::string> 事件) {
        // The bar is built from the node's list, so the events are in place before it is torn down
        // and listed again.
        节点->节点事件 = std::move(事件);
        管理器->销毁选项();
        管理器->刷新选项();
        帧();
    }
    // Looks an option up by its node name. Callers use the pointer at once, so a missing one is
    // reported here by name; ADD_FAILURE serves because a fatal assertion cannot stand in a
    // function that returns a value.
    选项逻辑* 选项(const std::string& 文案) {
        for (auto* 项 : 管理器->选项组)
            if (项->name() == 文案) return 项;
        ADD_FAILURE() << "no option " << 文案;
        return nullptr;
    }
    事件通用脚本& 打开(const std::string& 名称) {
        选项(名称)->点击();
        帧();
        auto* 窗口 = dynamic_cast<事件通用脚本*>(界面->当前面板);
        EXPECT_NE(窗口, nullptr);
        return *窗口;
    }
    bool 节点有(const std::string& 事件) const {
        return std::ranges::find(节点->节点事件, 事件) != 节点->节点事件.end();
    }

    UI管理器* 界面 = nullptr;
    节点类* 节点 = nullptr;
};

TEST_F(事件窗口测试, 窗口打开时其他选项与节点都不响应付不起的灵石被拒) {
    放置事件({"山神古祠"});
    事件通用脚本& 窗口 = 打开("山神古祠");
    EXPECT_EQ(管理器->当前事件, "山神古祠");
    const int 神识 = 玩家().当前神识;
    选项("探查")->点击();
    EXPECT_EQ(玩家().当前神识, 神识);
    点击节点(*节点->可前往节点组.front());
    EXPECT_EQ(管理器->目标节点, nullptr);

    // The offering takes 30 stones, so 10 is refused: nothing is paid, the window stays open and
    // the event stays on the node.
    玩家().灵石 = 10;
    提示记录 提示;
    窗口.选项(0);
    帧();
    EXPECT_EQ(玩家().灵石, 10);
    EXPECT_EQ(界面->当前面板, &窗口);
    EXPECT_TRUE(节点有("山神古祠"));
    EXPECT_EQ(提示.文本, std::vector<std::string>{"囊中羞涩，供奉不成。"});

    窗口.离开();
    帧();
    EXPECT_EQ(界面->当前面板, nullptr);
    EXPECT_EQ(管理器->当前事件, "");
    EXPECT_TRUE(节点有("山神古祠"));  // left, not used up
}

TEST_F(事件窗口测试, 付了代价的选择只给一次奖励且只用掉自己的事件) {
    放置事件({"山神古祠", "灵泉奇缘"});
    事件通用脚本& 窗口 = 打开("山神古祠");
    // Points the manager at the other event, so the test fails if the choice uses up the manager's
    // current event instead of the window's own.
    管理器->当前事件 = "灵泉奇缘";  // whatever the node shows meanwhile
    玩家().灵石 = 100;
    const std::size_t 容器数 = 节点->容器存档.size();
    const int 搜刮 = 管理器->搜刮数;
    // No frame passes between the two calls, so the window still exists for the second. One
    // payment leaves 70 stones; two would leave 40 and add a second container and search.
    窗口.选项(0);
    窗口.选项(0);  // a second tap before the window is gone
    帧();
    EXPECT_EQ(玩家().灵石, 70);
    EXPECT_EQ(管理器->搜刮数, 搜刮 + 1);
    EXPECT_FALSE(节点有("山神古祠"));
    EXPECT_TRUE(节点有("灵泉奇缘"));
    // The reward stays at the node, searched, so nothing left in it is lost.
    ASSERT_EQ(节点->容器存档.size(), 容器数 + 1);
    const 容器状况& 奖励 = 节点->容器存档.back();
    EXPECT_FALSE(奖励.容器是否第一次打开);
    auto* 面板 = dynamic_cast<容器面板逻辑*>(界面->当前面板);
    ASSERT_NE(面板, nullptr);
    EXPECT_TRUE(面板->当前容器->显示中(奖励.容器物品));
    EXPECT_EQ(面板->当前容器名称->text(), "储物袋");
}

TEST_F(事件窗口测试, 属性奖励与付出后气血耗尽使探索失败) {
    放置事件({"灵泉奇缘", "负伤散修"});
    // The maximum leaves room for the whole reward: 10 + 60 = 70.
    玩家().气血上限 = 150;
    玩家().当前气血 = 10;
    {
        提示记录 提示;
        打开("灵泉奇缘").选项(0);
        帧();
        EXPECT_EQ(玩家().当前气血, 70);
        EXPECT_EQ(提示.文本, std::vector<std::string>{"泉水清冽，气血恢复了六十点"});
    }
    // Back to 10, less than the choice costs or just as much. Health is paid even when short, so
    // it ends at 0, the event is used up and the run fails.
    玩家().当前气血 = 10;
    打开("负伤散修").选项(1);
    帧();
    EXPECT_EQ(玩家().当前气血, 0);
    EXPECT_FALSE(节点有("负伤散修"));
    EXPECT_TRUE(管理器->失败);
    EXPECT_EQ(界面->当前面板, 界面->面板字典.at("失败面板"));
}

TEST_F(事件窗口测试, 击杀与倒计时撤离的条件边界) {
    struct 用例 {
        const char* 事件;
        int 击杀;
        float 剩余;
        bool 撤离;
        const char* 提示;
    };
    // Each row sits just outside its limit: 14 kills where 15 are needed, 149.9 seconds where 150
    // are. The 300 seconds in the first row keep time out of the question.
    for (const 用例& 例 : {用例{"击杀撤离", 14, 300, false, "击杀数不足无法撤离！"},
                           用例{"倒计时撤离", 0, 149.9f, false, "此撤离点已关闭！"}}) {
        auto* 窗口 = dynamic_cast<成功撤离面板*>(打开事件窗口(例.事件, *节点));
        ASSERT_NE(窗口, nullptr);
        // Set after the window is open: the condition is judged when 撤离 is pressed, not when the
        // window was made.
        管理器->击杀数 = 例.击杀;
        管理器->剩余时间 = 例.剩余;
        提示记录 提示;
        窗口->撤离();
        EXPECT_FALSE(管理器->已结算) << 例.事件;
        EXPECT_EQ(提示.文本, std::vector<std::string>{例.提示});
        窗口->关闭();
        帧();
    }
    auto* 窗口 = dynamic_cast<成功撤离面板*>(打开事件窗口("击杀撤离", *节点));
    ASSERT_NE(窗口, nullptr);
    管理器->击杀数 = 15;
    // The kill count on the window follows the manager's only once a frame has run.
    帧();
    EXPECT_EQ(窗口->本轮击杀->text(), "当前击杀数:15");
    // The second press must not settle the run again; both totals below would then read 2.
    窗口->撤离();
    窗口->撤离();
    EXPECT_TRUE(管理器->已结算);
    EXPECT_EQ(玩家().累积成功撤离, 1);
    EXPECT_EQ(玩家().累积进幻境次数, 1);
}

TEST_F(事件窗口测试, 倒计时撤离在剩余一百五十秒时仍可用) {
    auto* 窗口 = dynamic_cast<成功撤离面板*>(打开事件窗口("倒计时撤离", *节点));
    ASSERT_NE(窗口, nullptr);
    // Exactly on the limit, which still counts as open. No frame may run before the press, as it
    // would take the clock below 150.
    管理器->剩余时间 = 150.0f;
    窗口->撤离();
    EXPECT_TRUE(管理器->已结算);
}

}  // namespace

namespace {

// An indoor area lists what its spots hold in the option bar, and the same entry leads out.
TEST_F(事件窗口测试, 室内场景列出其中的容器并由原入口离开) {
    节点类* 狐穴 = nullptr;
    for (auto* 点 : 管理器->当前场景->逻辑->所有节点)
        if (!点->节点进入场景.empty()) 狐穴 = 点;
    ASSERT_NE(狐穴, nullptr);
    // A search indoors may roll an ambush by the enemies outside; here it opens its container.
    狐穴->节点敌人.clear();
    地图区域* 外面 = 管理器->当前场景;
    管理器->当前节点 = 狐穴;
    管理器->销毁选项();
    管理器->刷新选项();
    地图区域* 洞 = 狐穴->节点进入场景.front();
    选项(洞->name())->点击();
    帧();
    EXPECT_EQ(管理器->当前场景, 洞);
    EXPECT_TRUE(管理器->进入室内场景);
    int 搜索项 = 0;
    for (auto* 项 : 管理器->选项组)
        搜索项 += 项->选项卡 == 选项::搜索;
    EXPECT_GT(搜索项, 0);
    选项逻辑* 首个 = 管理器->选项组.front();
    ASSERT_EQ(首个->选项卡, 选项::搜索);
    首个->点击();
    帧();
    EXPECT_NE(dynamic_cast<容器面板逻辑*>(界面->当前面板), nullptr);
    界面->关闭面板();
    帧();
    // A battle won meanwhile (an ambush on a search) rebuilds the bar: still the spots
    // inside and the way out.
    const auto 室内项 = [&] {
        std::vector<std::pair<::选项, std::string>> 项;
        for (auto* 条 : 管理器->选项组)
            if (!条->destroy_pending()) 项.emplace_back(条->选项卡, 条->name());
        return 项;
    };
    const auto 重建前 = 室内项();
    管理器->销毁选项();
    管理器->刷新选项();
    帧();
    EXPECT_EQ(室内项(), 重建前);

    选项(洞->name())->点击();
    帧();
    EXPECT_EQ(管理器->当前场景, 外面);
    EXPECT_FALSE(管理器->进入室内场景);
    EXPECT_NE(选项(洞->name()), nullptr);
}

}  // namespace
