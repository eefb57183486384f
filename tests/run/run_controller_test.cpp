// The run controller on the realm scene: the clock, moves along routes, the end of time.
#include "data/map_template.h"
#include "data/static_tools.h"
#include "engine/ui/text.h"
#include "inventory/inventory_test_support.h"
#include "run/map_area.h"
#include "run/map_tap.h"
#include "run/realm_scene_fixture.h"
#include "run/run_option.h"
#include "shell/toast.h"
#include "shell/ui_manager.h"

namespace {

TEST_F(幻境场景测试, TapsMoveThePieceAlongRoutesOnlyAndRebuildTheOptions) {
    进入幻境();
    const float 开始 = 管理器->剩余时间;
    std::vector<std::string> 走过{管理器->当前节点->name()};
    for (int 步 = 0; 步 < 6; ++步) {
        节点类* 起点 = 管理器->当前节点;
        // A node that is no neighbour (nor the current one) is ignored.
        for (auto* 节点 : 管理器->当前场景->逻辑->所有节点) {
            const auto& 邻 = 起点->可前往节点组;
            if (节点 == 起点 || std::ranges::find(邻, 节点) != 邻.end() || !节点->active_self())
                continue;
            点击节点(*节点);
            EXPECT_EQ(管理器->目标节点, nullptr) << 节点->name();
            int 说了 = 0;  // and the player is told why nothing moved
            for (auto* t : app->scene_root().find_all_in_children<提醒框逻辑>())
                说了 += t->messageText->text() == "无路可通，只能前往相连的地点";
            EXPECT_GE(说了, 1);
            break;
        }
        节点类* 下一个 =
            起点->可前往节点组[static_cast<std::size_t>(步) % 起点->可前往节点组.size()];
        点击节点(*下一个);
        等到停下();
        if (auto* 界面 = UI管理器::_instance(); 界面->当前面板) 界面->关闭面板();  // an ambush
        ASSERT_EQ(管理器->当前节点, 下一个);
        EXPECT_EQ(管理器->玩家棋子->position(), 下一个->world_position());
        EXPECT_FALSE(管理器->选项组.empty());
        EXPECT_EQ(管理器->选项组.back()->选项卡 == 选项::探查, !下一个->神识探查);
        走过.push_back(下一个->name());
    }
    EXPECT_GE(走过.size(), 6u);
    EXPECT_LT(管理器->剩余时间, 开始);  // the clock ran during the moves
}

TEST_F(幻境场景测试, TheRunFailsOnceOnTheFirstFrameBelowZeroAndTheClockStops) {
    进入幻境();
    EXPECT_FLOAT_EQ(管理器->剩余时间 + 4.0f / 60, 350.0f + static_cast<float>(玩家().额外时间));
    管理器->剩余时间 = 0.01f;
    帧();  // 0.01 - 1/60 < 0: not yet failed, the check comes before the step
    EXPECT_FALSE(管理器->失败);
    帧();
    EXPECT_TRUE(管理器->失败);
    for (int i = 0; i < 30; ++i)
        帧();
    EXPECT_TRUE(管理器->失败);
    EXPECT_LT(管理器->剩余时间, 0.0f);
    EXPECT_GT(管理器->剩余时间, -0.02f);  // stopped
    EXPECT_EQ(管理器->剩余时间显示->text(), "幻境剩余时间:0");
    // The failure panel holds the scene: the back key does not dismiss it.
    auto* 界面 = UI管理器::_instance();
    ASSERT_NE(界面->当前面板, nullptr);
    EXPECT_EQ(界面->当前面板->name(), "失败面板");
    app->input().press_back();
    帧();
    帧();
    ASSERT_NE(界面->当前面板, nullptr);
    EXPECT_EQ(界面->当前面板->name(), "失败面板");
}

}  // namespace

namespace {

// The mouse drags the map like a finger, along the scroll axis only and within the
// picture; a press on a bar never drags; the wheel scrolls; a drag that starts on a node
// does not move the piece.
TEST_F(幻境场景测试, TheMouseAndTheWheelScrollTheMapWithinItsBounds) {
    进入幻境();
    auto* 相机 = engine::Camera::main();
    auto& 控制 = *相机控制器::Instance();
    ASSERT_TRUE(控制.已初始化);
    ASSERT_FALSE(控制.背景更宽);  // 青岚山谷 is tall: it scrolls up and down
    const engine::Rect 视口 = 相机->pixel_rect();
    const engine::Vec2 中 = 视口.center();
    auto 拖 = [&](engine::Vec2 从, engine::Vec2 到) {
        app->input().mouse_press(从);
        帧();
        for (int i = 1; i <= 4; ++i) {
            app->input().mouse_move(从 + (到 - 从) * (static_cast<float>(i) / 4));
            帧();
        }
        app->input().mouse_release(到);
        帧();
        帧();
    };
    const engine::Vec2 起 = 相机->position();
    拖(中, 中 + engine::Vec2{120, -150});  // the finger pulls the map down: the view goes up
    EXPECT_FLOAT_EQ(相机->position().x, 起.x);
    EXPECT_GT(相机->position().y, 起.y);
    EXPECT_EQ(管理器->目标节点, nullptr);
    for (int i = 0; i < 6; ++i)
        拖(中, 中 + engine::Vec2{0, -300});
    EXPECT_FLOAT_EQ(相机->position().y, 控制.最大Y);
    for (int i = 0; i < 12; ++i)
        拖(中, 中 + engine::Vec2{0, 300});
    EXPECT_FLOAT_EQ(相机->position().y, 控制.最小Y);
    // A press on the option bar (a "UI面板") drags nothing.
    const engine::Vec2 在栏上{中.x, 视口.y - 40};
    const engine::Vec2 前 = 相机->position();
    拖(在栏上, 在栏上 + engine::Vec2{0, 400});
    EXPECT_EQ(相机->position(), 前);
    // The wheel, away from the player, moves the view up.
    app->input().mouse_move(中);
    app->input().scroll(2);
    帧();
    EXPECT_GT(相机->position().y, 前.y);
    // A drag that starts on a neighbour scrolls instead of moving there.
    节点类* 邻 = 管理器->当前节点->可前往节点组.front();
    控制.移动到(邻->world_position());
    const engine::Vec2 在节点上 = 相机->world_to_screen(邻->world_position());
    拖(在节点上, 在节点上 + engine::Vec2{0, 80});
    EXPECT_EQ(管理器->目标节点, nullptr);
    EXPECT_FALSE(管理器->正在移动);
}

// Every node of every shipped map can be tapped wherever the camera may take it: none
// hides under the screen's own buttons at the edge of its picture.
TEST_F(幻境场景测试, EveryNodeOfEveryShippedMapCanBeTappedClearOfTheButtons) {
    for (const 幻境数据* 副本 : 物品数据管理器::实例().定义().幻境.全部()) {
        if (!副本->地图预制体) continue;
        进入幻境(副本);
        for (地图区域* 区 : 管理器->地图->所有区域) {
            if (区->室内) continue;  // indoor spots are listed in the option bar
            区->set_active(true);
            if (管理器->当前场景 != 区) 管理器->当前场景->set_active(false);
            管理器->当前场景 = 区;
            相机控制器::Instance()->切换背景图(区->背景图);
            for (int i = 0; i < 10; ++i)
                帧();
            for (节点类* 点 : 区->find_all_in_children<节点类>(true)) {
                点->set_active(true);  // a hidden spot once found
                EXPECT_TRUE(地图点击::节点点击位置(点->name()))
                    << 副本->地图名称 << " " << 区->name() << " " << 点->name();
            }
        }
    }
}

}  // namespace

namespace {

// The food buff and the treasure bag's bonuses last one run, and the end takes back what
// the start gave even when failure has emptied the bag by then; the run's figures are
// booked into the record.
TEST_F(幻境场景测试, TheRunsBonusesGoBackAsGivenAndItsFiguresAreBooked) {
    const auto& 注册表 = 物品数据管理器::实例();
    int 原威力 = 0, 原气血上限 = 0;
    进入幻境(nullptr, 0, 1, [&](玩家数据& p) {
        p.食物BUFF = dynamic_cast<const 食物数据*>(注册表.获取物品数据("红烧肉"));
        auto 剑 = std::make_unique<物品实例>(注册表.获取物品数据("青锋剑"));
        剑->境界 = 2;  // the tier-2 bonus: 施法威力 +10
        p.玩家法宝袋.push_back(std::move(剑));
        p.历史单次带出最高价值 = 500;
        p.这世单次带出最高价值 = 50;
        原威力 = p.施法威力;
        原气血上限 = p.气血上限;
    });
    auto& p = 玩家();
    EXPECT_EQ(p.施法威力, 原威力 + 10);
    EXPECT_EQ(p.气血上限, 原气血上限 + 50);
    EXPECT_EQ(管理器->带入物品价值, 静态工具::容器内物品总价值(p.玩家法宝袋) +
                                        静态工具::容器内物品总价值(p.玩家背包) +
                                        静态工具::容器内物品总价值(p.玩家命匣));
    p.玩家法宝袋.clear();  // a failed run loses the bag before the booking
    管理器->击杀数 = 2;
    管理器->搜刮数 = 3;
    const int 刷新 = p.刷新次数, 次数 = p.累积进幻境次数;
    管理器->返回洞府(120, "常规撤离", true);
    EXPECT_EQ(p.施法威力, 原威力);
    EXPECT_EQ(p.气血上限, 原气血上限);
    EXPECT_EQ(p.食物BUFF, nullptr);
    EXPECT_EQ(p.刷新次数, 刷新 + 1);
    EXPECT_EQ(p.累积进幻境次数, 次数 + 1);
    EXPECT_EQ(p.这世击杀数, 2);
    EXPECT_EQ(p.这世搜刮数, 3);
    EXPECT_EQ(p.累积带出价值, 120);
    EXPECT_EQ(p.历史单次带出最高价值, 500);  // below the record: kept
    EXPECT_EQ(p.这世单次带出最高价值, 120);  // each maximum on its own
    // Booked once: the clock stops and a second booking changes nothing.
    管理器->返回洞府(120, "常规撤离", true);
    EXPECT_EQ(p.刷新次数, 刷新 + 1);
    const float 剩 = 管理器->剩余时间;
    帧();
    EXPECT_EQ(管理器->剩余时间, 剩);
}

}  // namespace

namespace {

// At a threshold of 100 every arrival among enemies is an ambush, opening the enemy panel
// on the node's first enemy; a node without enemies is never one.
TEST_F(幻境场景测试, AnAmbushOpensTheEnemyPanelOnTheFirstEnemyOnlyWhereEnemiesStand) {
    进入幻境();
    管理器->不同难度袭击概率 = {100, 100, 100};
    auto* 界面 = UI管理器::_instance();
    节点类* 有敌 = nullptr;
    节点类* 无敌 = nullptr;
    for (auto* 节点 : 管理器->当前场景->逻辑->所有节点)
        (节点->节点敌人.empty() ? 无敌 : 有敌) = 节点;
    ASSERT_TRUE(有敌 && 无敌);
    管理器->当前节点 = 无敌;
    管理器->袭击检测();
    EXPECT_EQ(界面->当前面板, nullptr);
    管理器->当前节点 = 有敌;
    for (int i = 0; i < 20; ++i) {
        界面->关闭面板();
        管理器->袭击检测();
        ASSERT_NE(界面->当前面板, nullptr);
        EXPECT_EQ(界面->当前面板->name(), "敌人面板");
        EXPECT_EQ(管理器->面对敌人, &有敌->节点敌人.front());
        EXPECT_TRUE(管理器->遭遇袭击);
    }
    int 提示 = 0;
    for (auto* t : app->scene_root().find_all_in_children<提醒框逻辑>())
        提示 += t->messageText->text() == "遭到袭击!";
    EXPECT_EQ(提示, 20);
}

}  // namespace

namespace {

// Minimised, the run's clock stops where it was and goes on from there when the window
// comes back: no time passes unseen.
TEST_F(幻境场景测试, TheCountdownStopsWhileTheWindowIsHidden) {
    进入幻境();
    auto& backend = dynamic_cast<engine::HeadlessBackend&>(app->backend());
    const float 开始 = 管理器->剩余时间;
    backend.set_hidden(true);
    app->run(600);  // ten seconds out of sight
    EXPECT_EQ(管理器->剩余时间, 开始);
    backend.set_hidden(false);
    app->run(60);
    EXPECT_NEAR(管理器->剩余时间, 开始 - 1.0f, 0.05f);
}

}  // namespace

namespace {

// Below 150 seconds the countdown exits close: the map draws them closed and the option
// bar says so at once, instead of the player learning it on arrival.
TEST_F(幻境场景测试, ACountdownExitIsDrawnClosedWhenItCloses) {
    进入幻境();
    std::vector<节点类*> 出口;
    for (auto* 区 : 管理器->地图->所有区域)
        for (auto* 节点 : 区->逻辑->所有节点)
            if (std::ranges::find(节点->节点事件, "倒计时撤离") != 节点->节点事件.end())
                出口.push_back(节点);
    ASSERT_FALSE(出口.empty()) << "青岚山谷 has a countdown exit";
    const auto 开着的图 = 出口.front()->sprite()->texture;
    EXPECT_EQ(管理器->事件显示名("倒计时撤离"), "倒计时撤离");
    管理器->剩余时间 = 150.5f;
    for (int i = 0; i < 60; ++i)
        帧();
    for (auto* 节点 : 出口)
        EXPECT_NE(节点->sprite()->texture, 开着的图) << 节点->name();
    EXPECT_EQ(管理器->事件显示名("倒计时撤离"), "倒计时撤离（已关闭）");
    EXPECT_EQ(管理器->事件显示名("常规撤离"), "常规撤离");
}

}  // namespace

namespace {

// A key in the casket does not open a sealed route, and the player is told where it must
// lie instead of only that it is needed.
TEST_F(幻境场景测试, AKeyInTheCasketIsNamedAsInTheWrongPlace) {
    进入幻境();
    节点类* 封 = nullptr;
    for (auto* 区 : 管理器->地图->所有区域)
        for (auto* 节点 : 区->逻辑->所有节点)
            if (节点->钥匙路线 && 节点->所需钥匙) 封 = 节点;
    ASSERT_NE(封, nullptr) << "青岚山谷 has a sealed route";
    玩家().玩家命匣.push_back(std::make_unique<物品实例>(封->所需钥匙));
    管理器->当前节点 = 封;
    管理器->刷新选项();
    选项逻辑* 解封 = nullptr;
    for (auto* 项 : 管理器->选项组)
        if (项->选项卡 == 选项::解锁) 解封 = 项;
    ASSERT_NE(解封, nullptr);
    解封->点击();
    帧();
    std::vector<std::string> 提示;
    for (auto* t : app->scene_root().find_all_in_children<提醒框逻辑>())
        提示.push_back(t->messageText->text());
    EXPECT_NE(std::ranges::find(提示, "需要信物:" + 封->所需钥匙->物品名), 提示.end());
    EXPECT_NE(std::ranges::find(提示, "信物须放在背包中，命匣里的不能用"), 提示.end());
    EXPECT_NE(封->钥匙路线, nullptr) << "still sealed";
}

}  // namespace

namespace {

// A probe that marks enemies around says it found them; "nothing found" is kept for when
// nothing was.
TEST_F(幻境场景测试, AProbeSaysWhatItFound) {
    进入幻境();
    for (auto* 节点 : 管理器->当前场景->逻辑->所有节点) {
        if (节点->隐藏路线) continue;
        int 敌踪 = 0;
        for (auto* 邻 : 节点->可前往节点组)
            敌踪 += !邻->节点敌人.empty();
        管理器->当前节点 = 节点;
        节点->神识探查 = false;
        管理器->刷新选项();
        选项逻辑* 探 = nullptr;
        for (auto* 项 : 管理器->选项组)
            if (项->选项卡 == 选项::探查) 探 = 项;
        ASSERT_NE(探, nullptr);
        玩家().当前神识 = 5;
        提示记录 提示;
        探->点击();
        ASSERT_FALSE(提示.文本.empty()) << 节点->name();
        EXPECT_EQ(提示.文本.back(),
                  敌踪 ? "消耗了一点神识，察觉到附近" + std::to_string(敌踪) + "处敌踪"
                       : std::string("消耗了一点神识，没有什么发现"))
            << 节点->name();
    }
}

}  // namespace
