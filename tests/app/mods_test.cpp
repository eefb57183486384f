// Mods over the shipped content: how a mod folder is read, the order mods load in, what a
// mod may replace, a broken mod left out whole, and a save keeping a missing mod's items.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/content_loading.h"
#include "data/item_registry.h"
#include "data/mod_catalogue.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "meta/settings_panel.h"
#include "player/player_state.h"
#include "player/save_record.h"
#include "player/save_system.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

void 写(const std::string& 文件, const std::string& 文本) {
    fs::create_directories(fs::path(文件).parent_path());
    ASSERT_TRUE(engine::files::write_text(文件, 文本)) << 文件;
}

std::string 清单(const std::string& id, const std::string& 其余 = "") {
    return R"({"id": ")" + id + R"(", "name": "模组)" + id +
           R"(", "version": "1.0.0", "game_version": "0.1.0")" + 其余 + "}";
}

std::string 物品(const std::string& 名, int 价值) {
    return R"({"资源名": ")" + 名 + R"(", "物品名": ")" + 名 + R"(", "物品类型": 1, "价值": )" +
           std::to_string(价值) + "}";
}

struct 清单用例 {
    const char* 名称;
    std::string 清单;
    std::function<void(const std::string& 文件夹)> 布置;  // more files, or links
    std::vector<std::string> 问题;
};

void PrintTo(const 清单用例& 例, std::ostream* 输出) {
    *输出 << 例.名称;
}

class 模组清单 : public testing::TestWithParam<清单用例> {};

// A mod is outside input: what mod.json must hold, and that nothing in a mod leads out of it.
TEST_P(模组清单, 读出每处问题) {
    const 清单用例& 例 = GetParam();
    TempFolder 文件夹("xuanming-mod");
    const std::string 模组 = 文件夹.file("m");
    写(模组 + "/mod.json", 例.清单);
    if (例.布置) 例.布置(模组);
    const 模组状态 状态 = 模组目录::读取(模组, "0.1.0");
    EXPECT_EQ(状态.问题, 例.问题);
}

INSTANTIATE_TEST_SUITE_P(
    每种问题, 模组清单,
    testing::Values(
        清单用例{"Clean", 清单("m", R"(, "after": ["a"], "replaces": ["灵草"])"), nullptr, {}},
        清单用例{
            "MissingAndUnknown",
            R"({"id": "Bad Id", "version": "1", "game_version": "x", "after": "a", "run": 1})",
            nullptr,
            {"mod.json: id \"Bad Id\" 只能由小写字母、数字、_ 和 - 组成",
             "mod.json: 缺少文字 \"name\"", "mod.json: \"after\" 应为文字数组",
             "mod.json: 未知的键 \"run\"", "mod.json: game_version \"x\" 应为 1.2.3 这样的版本号"}},
        清单用例{"NeedsANewerGame",
                 R"({"id": "m", "name": "新", "version": "1", "game_version": "0.10.0"})",
                 nullptr,
                 {"mod.json: 需要游戏版本 0.10.0 或更新，现为 0.1.0"}},
        清单用例{"ALinkOut",
                 清单("m"),
                 [](const std::string& 模组) {
                     fs::create_directories(模组 + "/definitions");
                     fs::create_directory_symlink("/etc", 模组 + "/definitions/items");
                 },
                 {"definitions/items: 模组里不能有链接"}}),
    [](const auto& info) { return std::string(info.param.名称); });

// A mod.json that is not JSON says so, whatever the parser's words.
TEST(模组清单, 不是JSON的清单说明读不了) {
    TempFolder 文件夹("xuanming-mod");
    写(文件夹.file("m/mod.json"), "{");
    const 模组状态 状态 = 模组目录::读取(文件夹.file("m"), "0.1.0");
    ASSERT_EQ(状态.问题.size(), 1u);
    EXPECT_TRUE(状态.问题[0].starts_with("mod.json: 无法读取: ")) << 状态.问题[0];
    EXPECT_EQ(状态.信息.名称, "m");
}

class 模组载入 : public testing::Test {
  protected:
    void TearDown() override { EXPECT_TRUE(物品数据管理器::实例().初始化().empty()); }

    const 物品数据* 查(const std::string& 名) const {
        return 物品数据管理器::实例().定义().查找<物品数据>(名);
    }

    TempFolder 模组{"xuanming-mods"};
};

// Mods load after those they name, replace only what they list, and a broken one is left
// out whole (with the mods that need it) while the rest loads as if it were not there.
TEST_F(模组载入, 依次载入且坏模组整个不载) {
    写(模组.file("1-b/mod.json"), 清单("b", R"(, "after": ["a"], "replaces": ["甲", "灵草"])"));
    写(模组.file("1-b/definitions/items/b.json"),
       "[" + 物品("甲", 2) + ", " + 物品("灵草", 99) + "]");
    写(模组.file("2-a/mod.json"), 清单("a"));
    写(模组.file("2-a/definitions/items/a.json"), 物品("甲", 1));
    写(模组.file("3-c/mod.json"), 清单("c"));
    写(模组.file("3-c/definitions/items/c.json"),
       "[" + 物品("丙", 5) + ", " + 物品("回春丹", 5) + "]");
    写(模组.file("4-d/mod.json"), 清单("d", R"(, "after": ["c"])"));
    std::vector<模组状态> 模组们 = 模组目录::找到(模组.path(), game_version());
    std::vector<std::string> 次序;
    for (const 模组状态& 状态 : 模组们)
        次序.push_back(状态.信息.id);
    EXPECT_EQ(次序, (std::vector<std::string>{"a", "b", "c", "d"}));

    for (const auto& 问题 : load_content({}, &模组们))
        ADD_FAILURE() << 问题.文本();
    ASSERT_EQ(模组们.size(), 4u);
    EXPECT_TRUE(模组们[0].已载入 && 模组们[1].已载入);
    EXPECT_FALSE(模组们[2].已载入);
    EXPECT_EQ(
        模组们[2].问题,
        (std::vector<std::string>{
            "mods/c/definitions/items/c.json [回春丹] /1/资源名: 资源名重复，已由 "
            "definitions/items/pills.json /0 使用；模组要替换它，须写进 mod.json 的 replaces"}));
    EXPECT_FALSE(模组们[3].已载入);
    EXPECT_EQ(模组们[3].问题, std::vector<std::string>{"需要的模组 c 未载入"});

    ASSERT_NE(查("甲"), nullptr);
    EXPECT_EQ(查("甲")->价值, 2);
    EXPECT_EQ(查("灵草")->价值, 99);
    EXPECT_EQ(查("丙"), nullptr);
    EXPECT_EQ(查("回春丹")->物品类型, 2);
}

// A mod that names what it replaces twice in its own files still has a duplicate.
TEST_F(模组载入, 模组自己的重复不算替换) {
    写(模组.file("a/mod.json"), 清单("a", R"(, "replaces": ["灵草"])"));
    写(模组.file("a/definitions/items/a.json"),
       "[" + 物品("灵草", 1) + ", " + 物品("灵草", 2) + "]");
    std::vector<模组状态> 模组们 = 模组目录::找到(模组.path(), game_version());
    EXPECT_TRUE(load_content({}, &模组们).empty());
    ASSERT_EQ(模组们.size(), 1u);
    EXPECT_FALSE(模组们[0].已载入);
    ASSERT_EQ(模组们[0].问题.size(), 1u);
    EXPECT_TRUE(
        模组们[0].问题[0].starts_with("mods/a/definitions/items/a.json [灵草] /1/资源名: "
                                      "资源名重复，已由 mods/a/definitions/items/a.json"))
        << 模组们[0].问题[0];
}

// A name in replaces that replaces nothing is a slip the author hears of.
TEST_F(模组载入, 替换不到的名称是问题) {
    写(模组.file("a/mod.json"), 清单("a", R"(, "replaces": ["灵艹", "灵草"])"));
    写(模组.file("a/definitions/items/a.json"), 物品("灵草", 1));
    std::vector<模组状态> 模组们 = 模组目录::找到(模组.path(), game_version());
    EXPECT_TRUE(load_content({}, &模组们).empty());
    ASSERT_EQ(模组们.size(), 1u);
    EXPECT_EQ(模组们[0].问题, std::vector<std::string>{"mods/a/definitions: replaces 列出的 "
                                                       "\"灵艹\" 没有可替换的记录"});
}

// The example mod of the docs loads clean over the shipped content.
TEST_F(模组载入, 示例模组载入无误) {
    std::vector<模组状态> 模组们 =
        模组目录::找到(tests_folder() + "/../docs/examples/mods", game_version());
    for (const auto& 问题 : load_content({}, &模组们))
        ADD_FAILURE() << 问题.文本();
    ASSERT_EQ(模组们.size(), 1u);
    EXPECT_TRUE(模组们[0].已载入) << testing::PrintToString(模组们[0].问题);
    EXPECT_NE(查("灵犀露"), nullptr);
}

// A save holding the items of a mod that is gone keeps them on disk, untouched, and shows
// them nowhere; they come back with the mod.
TEST_F(模组载入, 模组不在时存档原样保留它的物品) {
    const std::string 示例 = tests_folder() + "/../docs/examples/mods";
    auto 载入 = [&](bool 带模组) {
        std::vector<模组状态> 模组们;
        if (带模组) 模组们 = 模组目录::找到(示例, game_version());
        ASSERT_TRUE(load_content({}, &模组们).empty());
    };
    TempFolder 存档("xuanming-mod-save");
    存档系统::设置存档路径(存档.file("playerSave.json"));
    const std::string 灵犀露 =
        R"({"物品名": "灵犀露", "剩余使用次数": 1, "起始列": 0, "起始行": 0})";
    写(存档.file("playerSave.json"), R"({"玩家背包": [)" + 灵犀露 + "]}");
    auto 开局 = [] {
        auto 玩家 = std::make_unique<玩家数据>();
        玩家->登记为实例();
        EXPECT_TRUE(存档系统::加载存档());
        return 玩家;
    };
    auto 存档中背包 = [&] {
        std::vector<std::string> 名;
        // The record is held here: a loop over a member of a temporary would outlive it.
        const auto 记录 = 玩家数据存档::从文本读取(
            engine::files::read_text(存档.file("playerSave.json")).value());
        for (const auto& 项 : 记录->玩家背包)
            名.push_back(项.物品名);
        return 名;
    };

    载入(false);
    {
        auto 玩家 = 开局();
        EXPECT_TRUE(玩家->玩家背包.empty());
        ASSERT_TRUE(存档系统::保存游戏());
    }
    EXPECT_EQ(存档中背包(), std::vector<std::string>{"灵犀露"});
    存档系统::待提示();

    载入(true);
    auto 玩家 = 开局();
    ASSERT_EQ(玩家->玩家背包.size(), 1u);
    EXPECT_EQ(玩家->玩家背包[0]->数据->物品名, "灵犀露");
}

// The settings panel's list: each mod found, with whether it loaded.
TEST(模组列表, 设置面板列出每个模组及是否载入) {
    模组状态 好;
    好.信息 = {"/m/a", "a", "灵犀秘境", "1.0.0", "0.1.0", {}, {}};
    好.已载入 = true;
    模组状态 坏;
    坏.信息 = {"/m/b", "b", "残缺模组", "2", "0.1.0", {}, {}};
    坏.问题 = {"一", "二"};
    模组目录::记下本次({好, 坏});
    EXPECT_EQ(设置面板逻辑::模组文本(),
              "灵犀秘境 1.0.0：已载入\n残缺模组 2：未载入（2 处问题，见日志）\n");
    模组目录::记下本次({});
    EXPECT_EQ(设置面板逻辑::模组文本(), "没有找到模组。\n模组放在：" + 模组目录::文件夹());
}

}  // namespace
