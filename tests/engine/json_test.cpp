#include "engine/json.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.h"
#include "support/temp_folder.h"

namespace {

namespace json = engine::json;

TEST(Json, ParseReportsWhereItFailed) {
    const auto good = json::parse(R"({"名称": "玄溟", "数量": [1, 2.5]})");
    ASSERT_TRUE(good.value);
    EXPECT_TRUE(good.error.empty());
    EXPECT_EQ((*good.value)["名称"], "玄溟");

    for (const char* bad : {"{\"a\": }", "", "[1, 2", "{\"a\": 1} trailing", "\"\xff\""}) {
        const auto result = json::parse(bad);
        EXPECT_FALSE(result.value) << bad;
        EXPECT_NE(result.error.find("line 1, column"), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
    }
}

TEST(Json, LoadFileNamesTheFileInEveryError) {
    TempFolder folder("xuanming-json");
    const std::string& dir = folder.path();
    const std::string missing = dir + "/missing.json", broken = dir + "/broken.json",
                      good = dir + "/good.json";
    ASSERT_TRUE(engine::files::write_text(broken, "{\n  \"a\": [1,\n"));
    ASSERT_TRUE(engine::files::write_text(good, "{\"a\": 1}"));

    EXPECT_NE(json::load_file(missing).error.find(missing), std::string::npos);
    const auto result = json::load_file(broken);
    EXPECT_FALSE(result.value);
    EXPECT_NE(result.error.find(broken + ": "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("line 3"), std::string::npos) << result.error;
    EXPECT_EQ(json::load_file(good).value, json::Json({{"a", 1}}));
    std::filesystem::remove_all(dir);
}

TEST(Json, DumpIndentsByFourAndKeepsUtf8) {
    json::OrderedJson ordered;
    ordered["玩家"] = "玄溟";
    ordered["等级"] = 3;
    ordered["背包"] = json::OrderedJson::array({1});
    EXPECT_EQ(json::dump(ordered),
              "{\n    \"玩家\": \"玄溟\",\n    \"等级\": 3,\n    \"背包\": [\n        1\n    ]\n}");

    json::Json sorted = {{"b", "乙"}, {"a", 1}};
    EXPECT_EQ(json::dump(sorted), "{\n    \"a\": 1,\n    \"b\": \"乙\"\n}");
    // A broken byte in a text must not stop a save halfway.
    EXPECT_EQ(json::dump(json::Json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
