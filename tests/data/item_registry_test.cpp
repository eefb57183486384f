#include "data/item_registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "data/test_content.h"
#include "engine/log.h"
#include "support/test_paths.h"

namespace {

using engine::log::Level;

std::string 固件(const std::string& 名称) {
    return fixtures_folder() + "/" + 名称;
}

物品数据管理器& 注册表() {
    return 物品数据管理器::实例();
}

TEST(物品数据管理器Test, LoadsEveryKindAndResolvesReferencesToTheSameObjects) {
    // The capture has to exist before the load starts, or the count lines checked next would be
    // missed.
    engine::log::Capture 日志;
    ASSERT_TRUE(注册表().加载(测试定义文件夹()).empty());
    // Compares whole lines in order, so adding or removing a record in the test definitions means
    // changing the matching count here.
    EXPECT_EQ(日志.texts(Level::info),
              (std::vector<std::string>{"已加载 17 个物品数据", "已加载 5 个功法数据",
                                        "已加载 14 个buff数据", "已加载 2 个配方数据"}));

    const auto* 筑基丹 = dynamic_cast<const 丹药数据*>(注册表().获取物品数据("筑基丹"));
    ASSERT_NE(筑基丹, nullptr);
    EXPECT_EQ(筑基丹->影响属性, "筑基丹");
    // 99.9 has no exact binary form, so this allows a few units in the last place instead of
    // asking for equality.
    EXPECT_FLOAT_EQ(dynamic_cast<const 丹药数据*>(注册表().获取物品数据("回春丹"))->数值, 99.9f);

    const auto* 玉简 = dynamic_cast<const 功法玉简*>(注册表().获取物品数据("《引气诀》"));
    ASSERT_NE(玉简, nullptr);
    // Comparing addresses, not names, proves that the tablet points at the very object the lookup
    // returns and not at a copy.
    EXPECT_EQ(玉简->功法, 注册表().获取功法数据("引气诀"));

    const 功法数据* 引气诀 = 注册表().获取功法数据("引气诀");
    EXPECT_EQ(引气诀->类型, 功法类型::功法);
    EXPECT_EQ(引气诀->buff数据.at(0).附加buff, 注册表().获取buff数据("道心"));
    EXPECT_EQ(引气诀->被动效果.at(0)->触发事件, 触发回调点::开局时);
    EXPECT_EQ(注册表().获取buff数据("燃灵")->buffID, 13);

    const auto* 青锋剑 = dynamic_cast<const 法宝数据*>(注册表().获取物品数据("青锋剑"));
    ASSERT_NE(青锋剑, nullptr);
    EXPECT_EQ(青锋剑->术法, 注册表().获取功法数据("御剑术"));
    // at() throws on a short list, so a missing fourth entry fails the test instead of reading
    // past the end.
    EXPECT_EQ(青锋剑->附加属性.at(3).数值, 20);

    const auto* 残卷 = dynamic_cast<const 配方物品*>(注册表().获取物品数据("丹方残卷"));
    ASSERT_NE(残卷, nullptr);
    EXPECT_EQ(残卷->可学配方, (std::vector<const 配方数据*>{注册表().获取配方数据("筑基丹丹方"),
                                                            注册表().获取配方数据("红烧肉食谱")}));
    const 配方数据* 丹方 = 注册表().获取配方数据("筑基丹丹方");
    EXPECT_EQ(丹方->成品, 筑基丹);
    // Quantities run parallel to the recipe's materials: 2 belongs to the first material and 1 to
    // the second.
    EXPECT_EQ(丹方->配方所需物品数量, (std::vector<int>{2, 1}));

    const 定义库& 库 = 注册表().定义();
    const EnemyTemplateGroup* 灵狐 = 库.查找<EnemyTemplateGroup>("灵狐");
    ASSERT_NE(灵狐, nullptr);
    ASSERT_EQ(灵狐->敌人组.size(), 3u);
    EXPECT_EQ(灵狐->敌人组[2]->模板名称, "灵狐王");
    EXPECT_EQ(灵狐->敌人组[0]->敌人掉落物容器, 库.查找<容器数据>("灵狐巢穴"));
    EXPECT_EQ(库.查找<容器数据>("储物袋")->可随机物品.可随机物品.front(),
              注册表().获取物品数据("灵草"));
    // The typed lookup filters by kind as well as by name, so a food's name yields null when a
    // treasure is asked for.
    EXPECT_EQ(库.查找<法宝数据>("红烧肉"), nullptr) << "an item of another kind is no treasure";
    // The null lookup just above ran under this capture too, so a miss through the library stays
    // silent, unlike a miss through the registry's own getters.
    EXPECT_TRUE(日志.texts(Level::error).empty());
}

// Two items with one 物品名 in two packs: saves and rules find items by that name, so the
// later would silently replace the earlier. The load stops and nothing changes.
TEST(物品数据管理器Test, TwoItemsUnderOneNameStopTheLoad) {
    载入测试定义();
    const 物品数据* 之前 = 注册表().获取物品数据("灵草");
    // Folders given together form one load, which is how a record in the second can clash with one
    // in the first.
    const 加载问题列表 问题 = 注册表().加载({测试定义文件夹(), 固件("content-duplicate-name")});
    ASSERT_EQ(问题.size(), 1u);
    // The blame falls on the later record, under its own resource name 灵草·新, while the description
    // names the earlier holder of the shared 物品名.
    EXPECT_EQ(问题[0].记录, "灵草·新");
    EXPECT_NE(问题[0].说明.find("物品名 \"灵草\" 已由 灵草 使用"), std::string::npos)
        << 问题[0].文本();
    EXPECT_EQ(注册表().获取物品数据("灵草"), 之前);
}

TEST(物品数据管理器Test, MissWritesTheErrorLineOfItsMapAndYieldsNull) {
    载入测试定义();
    struct 用例 {
        // Returning const void* lets four getters with different result types share one table
        // column; the lambdas capture nothing, so they convert to plain function pointers.
        const void* (*查找)(std::string_view);
        std::string 名称;
        std::string 日志;
    };
    // The names with a trailing space show that lookup is exact and trims nothing, and that the
    // log repeats the name as it was asked for.
    const 用例 用例表[]{
        {[](std::string_view n) -> const void* { return 注册表().获取物品数据(n); }, "仙丹",
         "找不到物品数据: 仙丹"},
        {[](std::string_view n) -> const void* { return 注册表().获取功法数据(n); }, "火球术 ",
         "找不到功法数据: 火球术 "},
        {[](std::string_view n) -> const void* { return 注册表().获取buff数据(n); }, "燃灵 ",
         "找不到buff数据: 燃灵 "},
        {[](std::string_view n) -> const void* { return 注册表().获取配方数据(n); }, "",
         "找不到配方数据: "},
    };
    for (const 用例& 例 : 用例表) {
        // A fresh capture per case keeps the error line of one miss out of the next comparison.
        engine::log::Capture 日志;
        EXPECT_EQ(例.查找(例.名称), nullptr) << 例.名称;
        EXPECT_EQ(日志.texts(Level::error), std::vector<std::string>{例.日志});
    }
}

// The file is matched by its ending, because the fixtures' full path differs between machines, and
// the description by a fragment; record and position must match exactly.
struct 预期问题 {
    std::string 文件结尾;
    std::string 记录;
    std::string 位置;
    std::string 说明片段;
};

struct 损坏用例 {
    std::string 文件夹;
    std::vector<预期问题> 问题;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of 损坏用例;
// without it a failing case would be printed as raw bytes.
void PrintTo(const 损坏用例& 例, std::ostream* 输出) {
    *输出 << 例.文件夹;
}

// The files are read several at once but reported as if read one after another: each
// file's problems in its own order, a duplicate found against every earlier file where it
// was read, the files in path order.
TEST(物品数据管理器Test, ReportsTheFilesProblemsInPathOrder) {
    const 加载问题列表 问题 = 注册表().加载(固件("content-broken/files-in-order"));
    std::vector<std::string> 次序;
    for (const 加载问题& 一个 : 问题)
        次序.push_back(std::filesystem::path(一个.文件).filename().string() + " " + 一个.记录 +
                       " " + 一个.位置);
    // 灼烧 in b.json clashes with a.json, and 冰封 in c.json with b.json, even though the 冰封 record in
    // b.json has a fault of its own. The position in c.json has no index because that file holds a
    // single record, not an array.
    EXPECT_EQ(次序, (std::vector<std::string>{"a.json 灼烧 /0/颜色", "b.json 冰封 /0/buff类型",
                                              "b.json 灼烧 /1/资源名", "b.json 中毒 /2/时长",
                                              "c.json 冰封 /资源名"}));
    // The comparison above does not stop the test when it fails, so the size is asserted before
    // indexing.
    ASSERT_EQ(问题.size(), 5u);
    EXPECT_NE(问题[2].说明.find("a.json /0 使用"), std::string::npos) << 问题[2].说明;
}

class 损坏内容Test : public testing::TestWithParam<损坏用例> {};

// Every problem of every phase comes back in one report, each with its place.
TEST_P(损坏内容Test, ReportsEveryProblemWithItsPlace) {
    const 损坏用例& 例 = GetParam();
    const 加载问题列表 问题 = 注册表().加载(固件("content-broken/" + 例.文件夹));
    std::string 全部;
    for (const 加载问题& 一个 : 问题)
        全部 += 一个.文本() + "\n";
    // The exact count rejects unexpected extra problems, which the search below would not notice;
    // the full report is printed to show what came instead.
    ASSERT_EQ(问题.size(), 例.问题.size()) << 全部;
    for (const 预期问题& 预期 : 例.问题) {
        bool 找到 = false;
        for (const 加载问题& 一个 : 问题) {
            找到 = 找到 ||
                   (一个.文件.ends_with(预期.文件结尾) && 一个.记录 == 预期.记录 &&
                    一个.位置 == 预期.位置 && 一个.说明.find(预期.说明片段) != std::string::npos);
        }
        EXPECT_TRUE(找到) << 预期.文件结尾 << " [" << 预期.记录 << "] " << 预期.位置 << ": "
                          << 预期.说明片段 << "\n实际:\n"
                          << 全部;
    }
}

INSTANTIATE_TEST_SUITE_P(
    物品数据管理器Test, 损坏内容Test,
    testing::Values(
        损坏用例{"three-faults",
                 {{"buffs/buffs.json", "灼烧", "/1/资源名", "资源名重复"},
                  {"techniques/techniques.json", "火球术", "/0/冷却", "应至少 3 项"},
                  {"techniques/techniques.json", "金刚符", "/1/buff数据/0/附加buff",
                   "找不到引用的buff数据 \"金刚护体\""}}},
        损坏用例{
            "wrong-fields",
            {{"items/items.json", "灵草", "/0/价值", "应为整数，实为字符串"},
             {"items/items.json", "无名", "/1/物品名", "缺少必需字段"},
             {"items/items.json", "怪丹", "/2/类别",
              "未知的类别 \"仙丹\"，应为 丹药数据、功法玉简、法宝数据、食物数据、配方物品 或不写"},
             {"items/items.json", "假丹", "/3/类别", "物品类型 2 的物品应为 丹药数据"},
             {"items/items.json", "错字", "/4/价格", "未知字段"},
             {"enemies/enemies.json", "狼·试炼", "/0/敌人掉落物容器",
              "找不到引用的容器数据 \"灵草\""},
             {"enemy_groups/groups.json", "狼", "/敌人组", "应有 3 个模板"}}},
        损坏用例{
            "rule-needs",
            {{"buffs/buffs.json", "剑气", "/0/基础数值", "每级数组有 3 项，应至少 4 项"},
             {"techniques/techniques.json", "剑心诀", "/1/品阶", "应在 1 到 4 之间，实为 5"},
             {"techniques/techniques.json", "剑心诀", "/1/被动效果", "buff数据却只有 0 项"},
             {"passives/passives.json", "剑意", "/0/触发buff", "buff层数触发需要触发buff"},
             {"passives/passives.json", "血怒", "/1/触发类型", "应为以下之一"},
             {"items/items.json", "灵草", "/0/境界", "应在 1 到 4 之间，实为 5"},
             {"items/items.json", "青锋剑", "/1/附加属性", "应每个境界一项"},
             {"items/items.json", "青锋剑", "/1/术法", "术法的最高等级应至少为 3"},
             {"items/items.json", "剑诀玉简", "/2/功法", "物品类型 7 的玉简应记载术法"},
             {"items/items.json", "灵草·二", "/3/物品名", "物品名 \"灵草\" 已由 灵草 使用"},
             {"items/items.json", "巨石", "/4/默认宽度", "放不进 6 × 20 的仓库页"},
             {"items/items.json", "长枪", "/5/默认宽度", "21 × 1 的物品放不进"},
             {"containers/containers.json", "空袋", "/0/最大物品数", "应至少为 3，实为 2"},
             {"containers/containers.json", "空袋", "/0/可随机物品", "需要物品池"},
             {"recipes/recipes.json", "剑谱", "/0/配方所需物品数量", "应与所需材料一样多"},
             {"recipes/recipes.json", "剑谱", "/0/所需材料/1", "材料重复列出"},
             {"events/events.json", "贪财神像", "/0/事件选项组/0/代价", "代价 敌人 无法支付"},
             {"events/events.json", "贪财神像", "/0/事件选项组/1/代价", "代价 物品 无法支付"},
             {"events/events.json", "贪财神像", "/0/事件选项组/2/奖励类型", "奖励 灵石 不会发放"},
             {"events/events.json", "贪财神像", "/0/事件选项组/3/代价属性", "缺少代价属性"},
             {"events/events.json", "贪财神像", "/0/事件选项组/3/减少值", "应至少为 1"},
             {"events/events.json", "贪财神像", "/0/事件选项组/3/奖励物品", "须写奖励物品"},
             {"events/events.json", "常规撤离", "/1/事件选项组", "不带选项"},
             {"events/events.json", "空庙", "/2/事件选项组", "至少要有一个选项"}}},
        损坏用例{"bad-files",
                 {{"items/broken.json", "", "", "JSON 解析失败"},
                  {"misc/stray.json", "", "", "不在已知的种类文件夹中"}}},
        损坏用例{"no-such-folder", {{"no-such-folder", "", "", "找不到定义文件夹"}}}));

// A failed load changes nothing: the registry keeps serving the last good definitions.
TEST(物品数据管理器Test, FailedLoadKeepsThePreviousDefinitions) {
    载入测试定义();
    const 物品数据* 之前 = 注册表().获取物品数据("筑基丹");
    engine::log::Capture 日志;
    EXPECT_FALSE(注册表().加载(固件("content-broken/three-faults")).empty());
    EXPECT_EQ(注册表().获取物品数据("筑基丹"), 之前);
    EXPECT_NE(注册表().获取功法数据("引气诀"), nullptr);
    EXPECT_TRUE(日志.contains(Level::info, "定义加载失败，共 3 个问题"));
    EXPECT_FALSE(日志.contains(Level::info, "已加载"));
}

}  // namespace

struct 连带用例 {
    std::string 文件夹;
    std::vector<std::string> 列出;  // the problems an author reads, then the count line
    std::size_t 连带;
};

void PrintTo(const 连带用例& 例, std::ostream* 输出) {
    *输出 << 例.文件夹;
}

class 连带问题Test : public testing::TestWithParam<连带用例> {};

// A file that cannot be read is one problem: what names its records is counted, not
// listed, while a reference to a record that is nowhere is still listed.
TEST_P(连带问题Test, ListsTheCauseAndCountsWhatFollows) {
    const 连带用例& 例 = GetParam();
    const 问题报告 报告 =
        整理问题(注册表().加载({测试定义文件夹(), 固件("content-broken/" + 例.文件夹)}));
    EXPECT_EQ(报告.行, 例.列出);
    EXPECT_EQ(报告.连带, 例.连带);
    EXPECT_EQ(报告.列出 + (例.连带 ? 1 : 0), 报告.行.size());
}

INSTANTIATE_TEST_SUITE_P(
    坏文件, 连带问题Test,
    testing::Values(
        连带用例{
            "follow-on-syntax",
            {"follow-on-syntax/items/elixirs.json: JSON 解析失败: parse error at line 3, "
             "column 3: syntax error while parsing array - unexpected '{'; expected ']'",
             "follow-on-syntax/recipes/elixirs.json [玄霜丹丹方] /1/成品: 找不到引用的物品数据 "
             "\"玄霜丹\"",
             "另有 4 处问题因上述文件未载入而无法检查"},
            4},
        连带用例{"follow-on-field",
                 {"follow-on-field/items/elixirs.json [灵芝丹] /0/价格: 未知字段"},
                 0}));

// A picture or sound that is not there is a problem of the record and field naming it,
// with the nearest name that is there when one is close.
TEST(物品数据管理器Test, AMissingPictureOrSoundNamesTheRecordAndTheNearestFile) {
    std::vector<std::string> 行;
    for (const 加载问题& 一个 :
         注册表().加载({测试定义文件夹(), 固件("content-broken/missing-files")}))
        行.push_back(一个.文本());
    EXPECT_EQ(行, (std::vector<std::string>{
                      "missing-files/items/items.json [丹瓶] /0/物品图标: art/items/pil.svg "
                      "不存在；是否为 art/items/pill.svg？",
                      "missing-files/items/items.json [怪石] /1/物品图标: "
                      "art/items/nothing_like_it.svg 不存在",
                      "missing-files/items/items.json [怪石] /1/物品音效: audio/sell_coin.json "
                      "不存在；是否为 audio/sell_coins.json？",
                      "missing-files/items/items.json [外物] /2/物品图标: ../../etc/passwd 应为 "
                      "content/ 下的相对路径",
                      "missing-files/techniques/techniques.json [烟火术] /图标: "
                      "art/techniques/fir.svg 不存在；是否为 art/techniques/fire.svg？"}));
}
