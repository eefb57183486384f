#include "engine/json.h"

#include <gtest/gtest.h>

#include <limits>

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
        // The library's own exception prefix must not leak into the message.
        EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
    }
}

// The same value with the same kinds throughout (1 as unsigned is not 1 as signed).
bool same(const json::Json& a, const json::Json& b) {
    // The library's == compares numbers across kinds, so 1 equals 1.0 there. The kinds have to be
    // compared first, or such a difference would go unnoticed.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Only ia is tested against its end; ib stays in range because the sizes were found equal
        // above.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !same(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Whatever the text, parse gives what nlohmann gives: the same value, or an error.
TEST(Json, ParseReadsEveryTextAsNlohmannDoes) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Good and bad texts near the edges of the format: a repeated key, integers at and just past
    // the 64-bit limits, numbers too small or too large for a double, a leading byte order mark,
    // lone surrogates, a raw tab inside a string, and bytes that are not valid UTF-8. The verdict
    // on each comes from nlohmann, so a row needs no expected value.
    const std::string cases[] = {
        R"({"b": [1, -2, 3.5, -0, 0, 1e3, 2E-2, 0.5e+1], "a": {"c": null, "d": true, "e": false}})",
        R"(  {"重复": 1, "重复": "后者"}  )",
        R"(["\"\\\/\b\f\n\r\t", "\u7384\u6E9F", "\ud83d\ude00", "玄溟 😀"])",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, "
        "-9223372036854775809]",
        "[1e-400, 4.9e-324, 1e400]",
        "\xEF\xBB\xBF{\"a\": 1}",
        deep,
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"a\tb\"]",
        "[\"\xC0\xAF\", \"\xED\xA0\x80\", \"\xF4\x90\x80\x80\"]",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[1,]",
        "{\"a\" 1}",
        "tru",
        "nul",
        "{} {}",
        "[1] // note",
        "",
        "  ",
    };
    for (const std::string& text : cases) {
        const auto ours = json::parse(text);
        // The false turns exceptions off: a text that cannot be read gives a discarded value
        // instead, which the next line asks for.
        const json::Json theirs = json::Json::parse(text, nullptr, false);
        if (theirs.is_discarded()) {
            EXPECT_FALSE(ours.value) << text;
            EXPECT_FALSE(ours.error.empty()) << text;
        } else {
            // An ASSERT, because the next line dereferences the value and must not be reached
            // without one.
            ASSERT_TRUE(ours.value) << text << ": " << ours.error;
            EXPECT_TRUE(same(*ours.value, theirs)) << text << " gave " << ours.value->dump();
        }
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
    // Ordered documents print their keys in the order they were added.
    json::OrderedJson ordered;
    ordered["玩家"] = "玄溟";
    ordered["等级"] = 3;
    ordered["背包"] = json::OrderedJson::array({1});
    EXPECT_EQ(json::dump(ordered),
              "{\n    \"玩家\": \"玄溟\",\n    \"等级\": 3,\n    \"背包\": [\n        1\n    ]\n}");

    // The plain type sorts its keys, so b, though given first, is printed after a.
    json::Json sorted = {{"b", "乙"}, {"a", 1}};
    EXPECT_EQ(json::dump(sorted), "{\n    \"a\": 1,\n    \"b\": \"乙\"\n}");
    // A broken byte in a text must not stop a save halfway.
    EXPECT_EQ(json::dump(json::Json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

TEST(Json, DeepNestingIsAnErrorAndHugeNumbersFailUnlessHeld) {
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    EXPECT_EQ(json::parse(deep).error, "nested deeper than 512 levels");
    const std::string in_a_text = "[\"" + std::string(1000, '[') + "\"]";
    EXPECT_TRUE(json::parse(in_a_text).value);
    const std::string just_fits = std::string(512, '[') + std::string(512, ']');
    EXPECT_TRUE(json::parse(just_fits).value);

    const std::string huge = R"({"a": 1e400, "b": [-2e999, 3], "c": "1e400"})";
    EXPECT_FALSE(json::parse(huge).value);
    const auto held = json::parse(huge, json::HugeNumbers::held).value;
    ASSERT_TRUE(held);
    EXPECT_EQ((*held)["a"].get<double>(), std::numeric_limits<double>::max());
    EXPECT_EQ((*held)["b"][0].get<double>(), -std::numeric_limits<double>::max());
    EXPECT_EQ((*held)["b"][1], 3);
    EXPECT_EQ((*held)["c"], "1e400");
}

}  // namespace
