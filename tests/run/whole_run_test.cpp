// Whole runs through the input path: searching and evacuating brings the loot home and
// into the save; letting the countdown run out keeps only the casket.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/json.h"
#include "run/leave_confirm.h"
#include "run/whole_run_fixture.h"

namespace {

std::vector<std::string> 名称(const 物品列表& 列表) {
    std::vector<std::string> 结果;
    for (const auto& 物品 : 列表)
        结果.push_back(物品->数据->物品名);
    std::ranges::sort(结果);
    return 结果;
}

// The item names of one list in the save file on disk.
std::vector<std::string> 存档中(const std::string& 列表) {
    const auto 存档 = engine::json::load_file(存档系统::存档路径());
    EXPECT_TRUE(存档.value) << 存档.error;
    std::vector<std::string> 结果;
    if (!存档.value) return 结果;
    for (const auto& 物品 : 存档.value->at(列表))
        结果.push_back(物品.at("物品名").get<std::string>());
    std::ranges::sort(结果);
    return 结果;
}

TEST_F(整局测试, 搜刮三个容器拖两件进背包撤离后背包存档与仓库都有它们) {
    进入游戏();
    进入青岚山谷试炼();
    const int 带入 = 玩家().携带物品总价值();
    const std::size_t 原有 = 玩家().玩家背包.size();

    std::vector<物品实例*> 拾得;
    for (const char* 容器 : {"储物袋", "药篓"}) {
        if (拾得.size() == 1) 走到("竹林");
        容器类& 网格 = 搜索(容器);
        ASSERT_FALSE(网格.容器内物品().empty());
        拾得.push_back(网格.容器内物品().front().get());
        拖到(网格, *拾得.back(), *容器面板().玩家背包);
        ASSERT_EQ(玩家().玩家背包.size(), 原有 + 拾得.size());
        按("关闭按钮");
    }
    const std::vector<std::string> 带回 = 名称(玩家().玩家背包);

    走到("山门");
    走到("溪畔");
    搜索("储物袋");
    按("关闭按钮");
    EXPECT_EQ(管理器->搜刮数, 3);
    const int 收获 = 玩家().携带物品总价值() - 带入;

    按("倒计时撤离");
    按("撤离按钮");
    等到场景(1);
    EXPECT_EQ(名称(玩家().玩家背包), 带回);
    EXPECT_EQ(存档中("玩家背包"), 带回);
    EXPECT_EQ(玩家().累积成功撤离, 1);
    EXPECT_EQ(玩家().累积搜刮数, 3);
    EXPECT_EQ(玩家().这世带出价值, 收获);
    EXPECT_EQ(玩家().当前气血, 玩家().气血上限);

    // At home the two finds go to the warehouse with a double tap each.
    按("储物袋按钮");
    std::vector<std::string> 入库 = 名称(玩家().一号仓库);
    for (物品实例* 物品 : 拾得) {
        入库.push_back(物品->数据->物品名);
        物品逻辑* 图 = 容器面板().玩家背包->图标(*物品);
        ASSERT_NE(图, nullptr);
        const engine::Vec2 位置 = 图->screen_rect().center();
        app->input().tap(位置);
        帧(5);
        app->input().tap(位置);
        帧(5);
    }
    std::ranges::sort(入库);
    EXPECT_EQ(玩家().玩家背包.size(), 原有);
    EXPECT_EQ(名称(玩家().一号仓库), 入库);
}

TEST_F(整局测试, 倒计时耗尽只带回命匣拖拽中的命匣物品也不丢) {
    进入游戏();
    进入青岚山谷试炼();
    容器类& 网格 = 搜索("储物袋");
    ASSERT_GE(网格.容器内物品().size(), 1u);
    const std::string 命匣物品 = 网格.容器内物品().front()->数据->物品名;
    拖到(网格, *网格.容器内物品().front(), *容器面板().玩家命匣);
    ASSERT_EQ(玩家().玩家命匣.size(), 1u);
    ASSERT_FALSE(玩家().玩家背包.empty());  // the run-ready backpack

    // The clock runs out while the casket's item is held mid-drag.
    物品逻辑* 图 = 容器面板().玩家命匣->图标(*玩家().玩家命匣.front());
    ASSERT_NE(图, nullptr);
    app->input().mouse_press(图->screen_rect().center());
    帧();
    app->input().mouse_move(图->screen_rect().center() + engine::Vec2{60, -200});
    帧(2);
    for (int i = 0; i < 400 && !管理器->失败; ++i)
        帧(1, 1.0f);
    ASSERT_TRUE(管理器->失败);
    app->input().mouse_release({540, 960});
    帧(2);
    EXPECT_EQ(UI管理器::_instance()->当前面板, UI管理器::_instance()->面板字典.at("失败面板"));
    EXPECT_EQ(玩家().玩家命匣.size(), 1u);
    EXPECT_FALSE(玩家().玩家背包.empty());

    const engine::Vec2 返回 = 部件("返回按钮")->screen_rect().center();
    app->input().tap(返回);
    帧(2);
    app->input().tap(返回);  // a second tap during the fade books nothing more
    等到场景(1);
    EXPECT_EQ(名称(玩家().玩家命匣), std::vector<std::string>{命匣物品});
    EXPECT_TRUE(玩家().玩家背包.empty());
    EXPECT_TRUE(玩家().玩家法宝袋.empty());
    EXPECT_EQ(存档中("玩家命匣"), std::vector<std::string>{命匣物品});
    EXPECT_TRUE(存档中("玩家背包").empty());
    EXPECT_EQ(玩家().累积成功撤离, 0);
    EXPECT_EQ(玩家().累积进幻境次数, 1);
}

}  // namespace

namespace {

// Closing the window in a run asks first; staying changes nothing, leaving fails the run.
TEST_F(整局测试, 幻境中关闭窗口先询问离开则判负只留命匣) {
    app->set_quit_handler([] { return 接管离开请求(true); });
    进入游戏();
    进入青岚山谷试炼();
    ASSERT_FALSE(玩家().玩家背包.empty());
    app->request_quit();
    帧(2);
    EXPECT_FALSE(app->quitting());
    ASSERT_NE(部件("离开确认"), nullptr);
    按("取消按钮");
    EXPECT_EQ(部件("离开确认"), nullptr);
    EXPECT_FALSE(管理器->已结算);

    app->request_quit();
    帧(2);
    按("确定按钮");
    EXPECT_TRUE(app->quitting());
    EXPECT_TRUE(管理器->已结算);
    EXPECT_TRUE(玩家().玩家背包.empty());
    EXPECT_TRUE(存档中("玩家背包").empty());
    EXPECT_EQ(玩家().累积进幻境次数, 1);
}

}  // namespace

namespace {

// The realm's settings button: the volumes, and the way out of a run, which asks first
// and then fails the run (only the casket comes home).
TEST_F(整局测试, 幻境中的设置可调音量也可判负返回首页) {
    进入游戏();
    进入青岚山谷试炼();
    ASSERT_FALSE(玩家().玩家背包.empty());
    按("设置面板按钮");
    auto* 界面 = UI管理器::_instance();
    ASSERT_EQ(界面->当前面板, 界面->面板字典.at("设置面板"));
    EXPECT_EQ(部件("保存按钮"), nullptr) << "no saving half-way through a run";
    按("返回按钮");
    按("确定按钮");
    等到场景(0);
    EXPECT_TRUE(玩家().玩家背包.empty());
    EXPECT_TRUE(存档中("玩家背包").empty());
}

}  // namespace
