// The start-up load of everything under content/: the shipped content has no problem,
// and a broken file of each table kind is reported with its place and what is wrong.
#include "app/content_loading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/content_manifest.h"
#include "combat/treasure_slot_table.h"
#include "data/item_registry.h"
#include "data/static_tools.h"
#include "engine/paths.h"
#include "meta/achievement.h"
#include "meta/reward_tables.h"
#include "player/player_tables.h"
#include "player/progression_tables.h"
#include "shell/scene_shell.h"
#include "shell/sound_table.h"
#include "support/test_paths.h"

namespace {

TEST(内容载入, 发布的内容没有任何问题) {
    // Each problem is its own failure, so one run shows them all.
    for (const auto& 问题 : load_content())
        ADD_FAILURE() << 问题.文本();
}

// Each kind of the manifest lives where it says, and every file under content/ is loaded
// at the start by some kind, or is one of the few read when used (with defaults of their
// own or by name from a table): a new table cannot be forgotten by the start-up.
TEST(内容载入, 清单认领内容下的每个文件) {
    const std::filesystem::path 内容 = engine::paths::content();
    std::set<std::filesystem::path> 认领;
    for (const 内容种类& 种类 : 内容清单()) {
        const std::filesystem::path 文件 = 内容 / 种类.文件();  // an absolute path stays as is
        EXPECT_TRUE(std::filesystem::exists(文件)) << 种类.名称 << ": " << 文件;
        EXPECT_TRUE(种类.读取 || 种类.依定义读取 || 种类.检查)
            << 种类.名称 << " is neither read nor checked";
        认领.insert(文件.lexically_normal());
    }
    const std::set<std::string> 按需读取{"combat/battle.json", "combat/battle_demo.json",
                                         "config.json"};
    const std::set<std::string> 整个文件夹{"definitions", "ui", "audio"};
    for (const auto& 项 : std::filesystem::recursive_directory_iterator(内容)) {
        if (!项.is_regular_file() || 项.path().extension() != ".json") continue;
        const std::filesystem::path 相对 = 项.path().lexically_relative(内容);
        if (整个文件夹.contains(相对.begin()->string()) || 按需读取.contains(相对.generic_string()))
            continue;
        EXPECT_TRUE(认领.contains(项.path().lexically_normal()))
            << 相对 << " is read by no kind of the content manifest";
    }
}

// The fixture as the loaders that read content-relative paths take it.
std::string 相对内容(const std::string& 文件) {
    // Works on the path text alone, without touching the disk. Both paths must be absolute or both
    // relative, or the result is empty. generic_string gives forward slashes on every platform.
    return std::filesystem::path(文件)
        .lexically_relative(engine::paths::content())
        .generic_string();
}

// The shipped definitions, for the tables that name them.
const 定义库& 已载定义() {
    // The static runs the registry's start-up once per process, however many cases ask for the
    // definitions.
    static const bool 已载 = 物品数据管理器::实例().初始化().empty();
    // Stands outside the initialiser, so every case that needs the definitions fails when they did
    // not load, not just the first.
    EXPECT_TRUE(已载);
    return 物品数据管理器::实例().定义();
}

// For tables whose 加载 takes a file path and a result. The table itself is thrown away; only the
// problems count.
template <class T>
加载问题列表 读表(const std::string& 文件) {
    T 表;
    return T::加载(文件, 表);
}

// For tables whose 加载 also checks against the item definitions and takes its path relative to the
// content folder.
template <class T>
加载问题列表 读依定义表(const std::string& 文件) {
    T 表;
    return T::加载(相对内容(文件), 已载定义(), 表);
}

struct 坏表用例 {
    // Also becomes the test's name suffix, so it must be unique and, by GoogleTest's rules, made
    // of ASCII letters and digits.
    const char* 名称;
    const char* 文件;
    // A std::function, so that the template readers and the lambdas for differently shaped loaders
    // fit in one list.
    std::function<加载问题列表(const std::string&)> 读取;
    std::vector<std::string> 期望;  // "位置: 说明" of every problem, in order
};

// GoogleTest finds this by its name and argument types; without it a failing case would be printed
// as raw bytes.
void PrintTo(const 坏表用例& 例, std::ostream* 输出) {
    *输出 << 例.名称;
}

class 坏表 : public ::testing::TestWithParam<坏表用例> {};

TEST_P(坏表, 每处问题都带着文件与位置) {
    const 坏表用例& 例 = GetParam();
    const std::string 文件 = fixtures_folder() + "/content-broken/tables/" + 例.文件;
    std::vector<std::string> 实际;
    for (const 加载问题& 问题 : 例.读取(文件)) {
        // Only the end of the path is compared, because some loaders are given a full path and
        // others a relative one.
        EXPECT_TRUE(问题.文件.ends_with(例.文件)) << 问题.文本();
        实际.push_back(问题.位置 + ": " + 问题.说明);
    }
    // Compares whole lists, so a missing, extra or reordered problem fails the case.
    EXPECT_EQ(实际, 例.期望);
}

INSTANTIATE_TEST_SUITE_P(
    每种表格, 坏表,
    ::testing::Values(
        坏表用例{"TreasureSlots",
                 "treasure_slots.json",
                 读表<法宝格子数值表>,
                 {"/多余: 未知的表", "/境界/0: 应为 {\"基础\": 整数, \"每品阶\": 整数}",
                  "/境界/1: 应为 {\"基础\": 整数, \"每品阶\": 整数}"}},
        坏表用例{"Sounds",
                 "sounds.json",
                 读表<声音表>,
                 {"/音效/出红音效: audio/no_such_clip.json 不存在", "/音效/出金音效: 应为音效名",
                  "/音效/卖出音效: 应为音效名", "/音效/怪音效: 未知的音效字段"}},
        坏表用例{"Player",
                 "player.json",
                 读表<玩家表格>,
                 {"/背包宽高/1/宽: 应为正整数", "/背包宽高: 只有 2 项，等级 0..4 需要 5 项",
                  "/立绘组: 应为至少一幅立绘的图片路径数组"}},
        坏表用例{
            "LootWeights",
            "loot_weights.json",
            读表<概率表>,
            {"/难度一概率: 应为 5 个数组，容器等级一到五各一个", "/难度二概率/4/5: 应为非负整数",
             "/难度三概率: 应为 5 个数组，容器等级一到五各一个"}},
        坏表用例{"Progression",
                 "progression.json",
                 读表<成长表格>,
                 {"/突破: 应为突破档位数组", "/新一世: 缺少此表", "/升级所需修为: 缺少此表",
                  "/真意需求: 缺少此表", "/升级价格: 缺少此表", "/功法灌注: 缺少此表",
                  "/技艺灌注: 缺少此表"}},
        坏表用例{
            "Achievements",
            "achievements.json",
            [](const std::string& 文件) { return 读取成就表(相对内容(文件)).问题; },
            {"/成就/1/需要完成: 类型不对", "/成就/1/需要完成: 应大于 0", "/成就/1/id: id 1 重复"}},
        坏表用例{"AdRewards",
                 "ad_milestones.json",
                 读依定义表<广告奖励表>,
                 {"/广告奖励组/0/广告次数: 应大于 0",
                  "/广告奖励组/1/奖励物品: 找不到物品 \"不存在的丹\""}},
        坏表用例{"RedeemCodes",
                 "redeem_codes.json",
                 读依定义表<兑换码表>,
                 {"/兑换码奖励/0/兑换码摘要: 应为兑换码的 SHA-256：64 位小写十六进制数字",
                  "/兑换码奖励/0/改变值: 应不小于 0"}},
        坏表用例{"SceneFile",
                 "scene.json",
                 [](const std::string& 文件) { return 场景文件问题(相对内容(文件)); },
                 {"/天气: 未知的键", "/布局: 应为 content/ 下的布局文件",
                  "/面板预制体列表/1: 应为字符串", "/黑屏预制体: ui/no_such_cover.json 不存在",
                  "/背景音乐: audio/no_such_theme.json 不存在"}}),
    [](const auto& info) { return std::string(info.param.名称); });

}  // namespace
