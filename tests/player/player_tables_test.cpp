#include "player/player_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "data/item_registry.h"
#include "data/test_content.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "player/player_state.h"
#include "player/player_state_node.h"

namespace {

TEST(玩家表格Test, TheShippedTablesCoverEveryReachableLevel) {
    玩家表格 表格;
    const 加载问题列表 问题 = 玩家表格::加载(玩家表格::默认文件(), 表格);
    for (const 加载问题& 一个 : 问题)
        ADD_FAILURE() << 一个.文本();
    // Levels count from 0, so a bag that can reach level 4 needs five sizes, and 命匣, which stops
    // at level 3, needs four.
    EXPECT_GE(表格.背包宽高.size(), 5u);
    EXPECT_GE(表格.命匣宽高.size(), 4u);
    EXPECT_GE(表格.法宝栏宽高.size(), 3u);
    EXPECT_FALSE(表格.立绘组.empty());
}

// The fixture pack's one treasure, 青锋剑, is 1 × 2: it fits a bag one row high only turned.
TEST(玩家表格Test, ATreasureTheLargestBagCannotHoldStopsTheStart) {
    载入测试定义();
    const 定义库& 库 = 物品数据管理器::实例().定义();
    struct 情形 {
        std::vector<网格宽高> 法宝栏宽高;
        std::size_t 问题数;
    };
    const 情形 情形组[] = {
        {{{1, 1}, {1, 1}, {1, 1}}, 1},  // too small either way
        {{{1, 1}, {1, 1}, {2, 1}}, 0},  // fits turned in the last level's bag
        {{{1, 2}, {1, 1}, {1, 1}}, 1},  // only the largest level counts
    };
    for (const 情形& 一个 : 情形组) {
        玩家表格 表格;
        表格.法宝栏宽高 = 一个.法宝栏宽高;
        const 加载问题列表 问题 = 检查法宝尺寸(表格, 库);
        ASSERT_EQ(问题.size(), 一个.问题数);
        if (!问题.empty()) EXPECT_EQ(问题[0].记录, "青锋剑");
    }
}

TEST(玩家表格Test, EveryProblemOfAFileIsListedAndNothingIsTaken) {
    const std::string 文件 =
        engine::paths::join(engine::paths::persistent_data(), "tables-bad/player.json");
    ASSERT_TRUE(engine::files::write_text(文件, R"({
        "背包宽高": [{"宽": 5, "高": 5}, {"宽": 0, "高": 5}, [6, 6], {"宽": 7, "高": 6}, {"宽": 7, "高": 7}],
        "命匣宽高": [{"宽": 2, "高": 2}],
        "法宝宽高": [],
        "立绘组": ["a.svg", ""]
    })"));
    玩家表格 表格;
    表格.立绘组 = {"旧.svg"};
    const 加载问题列表 问题 = 玩家表格::加载(文件, 表格);
    std::vector<std::string> 位置;
    for (const 加载问题& 一个 : 问题)
        位置.push_back(一个.位置);
    EXPECT_EQ(位置,
              (std::vector<std::string>{"/背包宽高/1/宽", "/背包宽高/2", "/命匣宽高", "/法宝栏宽高",
                                        "/立绘组/0", "/立绘组/1", "/法宝宽高"}));
    EXPECT_EQ(表格.立绘组, std::vector<std::string>{"旧.svg"});

    ASSERT_TRUE(engine::files::write_text(文件, "{ 坏"));
    EXPECT_EQ(玩家表格::加载(文件, 表格).size(), 1u);
}

TEST(玩家表格Test, APortraitNumberOutsideThePortraitsFallsBackToTheFirst) {
    玩家数据 p;
    玩家表格 表格;
    表格.立绘组 = {"a.svg", "b.svg"};
    p.立绘编号 = 1;
    p.使用表格(表格);
    EXPECT_EQ(p.人物头像, "b.svg");
    // Only 0 and 1 exist. The number itself is reset to 0, not just the picture, so the two stay
    // in step.
    p.立绘编号 = 5;
    engine::log::Capture 日志;
    p.使用表格(表格);
    EXPECT_EQ(std::tie(p.立绘编号, p.人物头像), std::make_tuple(0, std::string("a.svg")));
    EXPECT_TRUE(日志.contains(engine::log::Level::warning, "立绘编号超出范围: 5"));
}

TEST(玩家表格Test, ThePlayerNodeKeepsOneStateAcrossScenesAndAsksFor120Frames) {
    engine::App app;
    // Set to the opposite of what the node asks for, so that its change of both can be seen.
    app.set_target_frame_rate(60);
    app.set_vsync(true);
    app.scenes().add("title", [](engine::Node& root) { root.add_child<玩家数据节点>(); });
    app.scenes().add("home", [](engine::Node&) {});
    ASSERT_TRUE(app.scenes().load_now(0));
    app.step(1.0f / 60);
    玩家数据* 实例 = 玩家数据::Instance();
    ASSERT_NE(实例, nullptr);
    EXPECT_FALSE(实例->背包宽高.empty());
    EXPECT_EQ(app.target_frame_rate(), 120);
    EXPECT_FALSE(app.vsync());

    ASSERT_TRUE(app.scenes().load_now(1));
    app.step(1.0f / 60);
    ASSERT_TRUE(app.scenes().load_now(0));  // the title scene again brings a second copy
    app.step(1.0f / 60);
    EXPECT_EQ(玩家数据::Instance(), 实例);
    // The first node lives under the kept root, which scene loads leave alone; the second copy
    // must be gone from both trees.
    EXPECT_EQ(app.kept_root().find_all_in_children<玩家数据节点>().size(), 1u);
    EXPECT_EQ(app.scene_root().find_all_in_children<玩家数据节点>().size(), 0u);
}

}  // namespace
