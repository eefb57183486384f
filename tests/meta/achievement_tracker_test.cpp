/*
 * Checks how achievements count, complete, pay out and survive a restart, then validates the
 * published achievement table. Kill achievements advance when a named event fires, while attribute
 * achievements are judged when 处理属性变化 is called. Progress lives in the manager and reaches the
 * settings through 保存成就进度 or a game save; 加载成就进度 brings it back. The event system is global, so it
 * is emptied around each run of the fixture to keep old subscriptions from counting.
 */
#include "meta/achievement_tracker.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/paths.h"
#include "engine/stored_settings.h"
#include "player/player_state.h"
#include "player/player_state_node.h"
#include "player/save_system.h"
#include "shell/event_bus.h"

namespace {

// Builds an achievement judged by comparing the player attribute named by 属性 with 目标.
成就 属性成就(int id, const char* 属性, int 目标, int 奖励) {
    成就 a;
    a.id = id;
    a.成就名称 = "属性" + std::to_string(id);
    a.类型 = 成就类型::属性达标;
    a.关联属性 = 属性;
    a.需要完成 = 目标;
    a.奖励 = 奖励;
    return a;
}

成就 击杀成就(int id, const char* 敌人, int 目标, int 奖励) {
    成就 a;
    a.id = id;
    a.成就名称 = "击杀" + std::to_string(id);
    a.类型 = 成就类型::行为触发;
    // The manager listens for this exact string: 苍狼王 gives the event 击杀苍狼王.
    a.关联事件名 = std::string("击杀") + 敌人;
    a.需要完成 = 目标;
    a.奖励 = 奖励;
    return a;
}

// The list a test starts with: two kill achievements on the same enemy and one attribute.
std::vector<成就> 三个成就() {
    // Ids 1 and 3 share an event but need 3 kills and 1, so a single kill completes id 3 and
    // leaves id 1 at 1 of 3.
    return {击杀成就(1, "苍狼王", 3, 2), 属性成就(2, "灵石", 1000, 5), 击杀成就(3, "苍狼王", 1, 1)};
}

class 成就管理器测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the file name, so no two tests of this fixture read each
        // other's progress.
        文件 = engine::paths::join(
            engine::paths::persistent_data(),
            std::string("achievements-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        engine::files::remove(文件);
        事件系统::清空所有事件();
        启动(三个成就());
    }
    void TearDown() override {
        app.reset();
        事件系统::清空所有事件();
    }

    // A fresh process with the given authored list, reading the same settings file.
    void 启动(std::vector<成就> 列表) {
        // The old app goes before its settings are replaced, because its manager was given a raw
        // pointer to them.
        app.reset();
        事件系统::清空所有事件();
        设置 = std::make_unique<engine::StoredSettings>(文件);
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
        app->scene_root().add_child<玩家数据节点>();
        管理器 = &app->scene_root().add_child<成就管理器>(std::move(列表), 设置.get());
    }

    玩家数据& 玩家() { return *玩家数据::Instance(); }
    // Returns a reference into the current manager's list, so look it up again after 启动. An
    // unknown id throws, which fails the test instead of returning a made-up entry.
    const 成就& 按编号(int id) {
        for (const 成就& a : 管理器->所有成就)
            if (a.id == id) return a;
        throw std::out_of_range("no achievement");
    }

    std::string 文件;
    std::unique_ptr<engine::StoredSettings> 设置;
    std::unique_ptr<engine::App> app;
    成就管理器* 管理器 = nullptr;
};

TEST_F(成就管理器测试, 击杀事件让同名的成就各计一次达标后不再计数) {
    事件系统::触发事件("击杀苍狼王");
    EXPECT_EQ(按编号(1).已完成, 1);
    EXPECT_TRUE(按编号(3).是否完成);
    事件系统::触发事件("击杀散修");  // no achievement listens
    事件系统::触发事件("击杀苍狼王");
    事件系统::触发事件("击杀苍狼王");
    // The fourth kill of 苍狼王. Id 1 reached its target on the third, so its count must stay at 3.
    事件系统::触发事件("击杀苍狼王");
    EXPECT_TRUE(按编号(1).是否完成);
    EXPECT_EQ(按编号(1).已完成, 3) << "a completed achievement stops counting";
    EXPECT_EQ(按编号(3).已完成, 1);
}

TEST_F(成就管理器测试, 属性成就只在刷新时判断且达标后保留达标时的数值) {
    玩家().灵石 = 1500;
    // The target of 1000 was passed in between, but no refresh saw it, so the achievement stays
    // open and shows 200.
    玩家().灵石 = 200;  // rose and fell while the panel was closed
    管理器->处理属性变化();
    EXPECT_FALSE(按编号(2).是否完成);
    EXPECT_EQ(按编号(2).已完成, 200);
    玩家().灵石 = 1200;
    管理器->处理属性变化();
    // Completion froze the count at 1200, so this later rise must not show.
    玩家().灵石 = 5000;
    管理器->处理属性变化();
    EXPECT_TRUE(按编号(2).是否完成);
    EXPECT_EQ(按编号(2).已完成, 1200);
}

TEST_F(成就管理器测试, 只有已完成且未领取的成就付一次天命点) {
    const int 起始 = 玩家().属性点;
    EXPECT_FALSE(管理器->领取奖励(1)) << "not completed";
    EXPECT_FALSE(管理器->领取奖励(99)) << "no such id";
    事件系统::触发事件("击杀苍狼王");
    EXPECT_TRUE(管理器->领取奖励(3));
    EXPECT_FALSE(管理器->领取奖励(3)) << "claimed already";
    // Four claims were tried and one was valid, so exactly the reward of 1 arrives.
    EXPECT_EQ(玩家().属性点, 起始 + 1);
    EXPECT_TRUE(按编号(3).是否已领取);
}

TEST_F(成就管理器测试, 存储的进度是约定的紧凑JSON并随保存游戏写下) {
    事件系统::触发事件("击杀苍狼王");
    管理器->领取奖励(3);
    管理器->保存成就进度();
    // Entries follow the list order and carry no ids: one of three kills, the untouched attribute,
    // then the claimed kill.
    EXPECT_EQ(设置->get_string("成就进度"),
              R"({"进度数组":[{"是否完成":false,"是否已领取":false,"已完成":1},)"
              R"({"是否完成":false,"是否已领取":false,"已完成":0},)"
              R"({"是否完成":true,"是否已领取":true,"已完成":1}]})");
    // Removing the key first means that finding it after the game save proves that the save wrote
    // it.
    设置->remove("成就进度");
    存档系统::设置存档路径(engine::paths::join(engine::paths::persistent_data(), "ach-save.json"));
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_TRUE(设置->has("成就进度")) << "every game save stores the progress too";
}

TEST_F(成就管理器测试, 重新排序或新增成就后进度仍按编号归位) {
    事件系统::触发事件("击杀苍狼王");
    管理器->领取奖励(3);
    管理器->保存成就进度();

    auto 新列表 = 三个成就();
    // The new order is 3, 2, 1, 4. Read by position, the claim saved for id 3 would land on id 1,
    // so the load has to match ids.
    std::reverse(新列表.begin(), 新列表.end());
    新列表.push_back(击杀成就(4, "尸傀王", 1, 3));
    启动(新列表);
    管理器->加载成就进度();
    EXPECT_TRUE(按编号(3).是否已领取);
    EXPECT_EQ(按编号(1).已完成, 1);
    EXPECT_FALSE(按编号(4).是否完成);
    EXPECT_FALSE(管理器->领取奖励(3)) << "the claim moved with its achievement";
}

TEST_F(成就管理器测试, 旧存储按位置读取长度不符时用初始状态) {
    // This text is stored without the separate id key, so entries are matched by position: the
    // second one, with 7, belongs to id 2.
    设置->set_string("成就进度", R"({"进度数组":[{"是否完成":true,"是否已领取":false,"已完成":3},)"
                                 R"({"是否完成":false,"是否已领取":false,"已完成":7},)"
                                 R"({"是否完成":true,"是否已领取":true,"已完成":1}]})");
    管理器->加载成就进度();
    EXPECT_TRUE(按编号(1).是否完成);
    EXPECT_EQ(按编号(2).已完成, 7);

    // One entry for three achievements cannot be matched by position, so the whole record is
    // ignored.
    设置->set_string("成就进度",
                     R"({"进度数组":[{"是否完成":true,"是否已领取":true,"已完成":3}]})");
    // The restart drops the progress loaded above, so the zeros below cannot be hidden by
    // leftovers in memory.
    启动(三个成就());
    管理器->加载成就进度();
    EXPECT_FALSE(按编号(1).是否完成);
    EXPECT_EQ(按编号(1).已完成, 0);

    设置->set_string("成就进度", "不是JSON");
    管理器->加载成就进度();
    // Unreadable text must leave one progress entry for each of the three achievements.
    EXPECT_EQ(管理器->成就进度数组.size(), 3u);
}

TEST_F(成就管理器测试, 清空后回到初始并删除存储但不碰音量) {
    // The volume shares the settings with the progress, so clearing has to remove its own two keys
    // and not the whole store.
    设置->set_float("音乐音量", 0.3f);
    事件系统::触发事件("击杀苍狼王");
    管理器->保存成就进度();
    EXPECT_TRUE(管理器->清空成就存档());
    EXPECT_FALSE(设置->has("成就进度"));
    EXPECT_FALSE(设置->has("成就进度编号"));
    EXPECT_FLOAT_EQ(设置->get_float("音乐音量"), 0.3f);
    EXPECT_EQ(按编号(3).已完成, 0);
    EXPECT_FALSE(按编号(3).是否完成);
}

TEST_F(成就管理器测试, 第二个管理器自行销毁) {
    auto& 第二个 = app->scene_root().add_child<成就管理器>(三个成就(), 设置.get());
    EXPECT_EQ(成就管理器::instance(), 管理器);
    // Checked before any frame runs: the duplicate is only marked for removal, so the reference
    // can still be read.
    EXPECT_TRUE(第二个.destroy_pending());
    事件系统::触发事件("击杀苍狼王");
    EXPECT_EQ(按编号(1).已完成, 1) << "the second one subscribed nothing";
}

TEST(成就表, 发布的成就表能读且每个属性和击杀对象都存在) {
    auto 表 = 读取成就表();
    for (const auto& p : 表.问题)
        ADD_FAILURE() << p.文本();
    EXPECT_GE(表.列表.size(), 24u);
    auto& 注册表 = 物品数据管理器::实例();
    // Kill targets are checked against the loaded definitions, so these must load without problems
    // first.
    ASSERT_TRUE(注册表.加载(engine::paths::join(engine::paths::content(), "definitions")).empty());
    for (const auto& p : 检查成就表(表.列表, 注册表.定义()))
        ADD_FAILURE() << p.文本();
}

TEST(成就表, 不认识的属性和击杀对象被指出) {
    auto& 注册表 = 物品数据管理器::实例();
    ASSERT_TRUE(注册表.加载(engine::paths::join(engine::paths::content(), "definitions")).empty());
    auto 问题 = 检查成就表({属性成就(1, "飞升次数", 1, 1), 击杀成就(2, "不存在的妖王", 1, 1)},
                           注册表.定义());
    ASSERT_EQ(问题.size(), 2u);
    // The position counts from 0 in the list given, so id 1 is reported at index 0.
    EXPECT_EQ(问题[0].位置, "/成就/0/关联属性");
    EXPECT_EQ(问题[1].位置, "/成就/1/关联事件名");
}

}  // namespace
