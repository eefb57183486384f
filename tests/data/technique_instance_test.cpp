/*
 * Checks how a technique instance fills its description for the current level, and how buff效果
 * records compare and hash. The instance points at a definition and uses 等级 as an index into its
 * arrays, so changing the level changes the text of the next call. Placeholders are filled one
 * kind after another, which makes their order matter when names clash.
 */
#include "data/technique_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "data/buff_definition.h"

namespace {

TEST(功法实例Test, StartsAtLevelZeroWithNoInsightOrCooldown) {
    功法数据 d;
    const 功法实例 gf(&d);
    EXPECT_EQ(gf.功法数据, &d);
    EXPECT_EQ(std::tie(gf.等级, gf.当前真意值, gf.剩余冷却回合), std::make_tuple(0, 0, 0));
}

TEST(功法实例Test, PlaceholderTakesTheLevelsEntryOrZero) {
    struct 用例 {
        std::string 原文;
        std::vector<int> 数组;
        int 等级;
        std::string 结果;
    };
    // A level outside the array gives 0, whether it is past the end, negative or the array is
    // empty. Text without the placeholder comes back unchanged.
    const 用例 用例表[]{
        {"伤害{值}，再{值}", {10, 20, 30}, 1, "伤害20，再20"},
        {"伤害{值}", {10, 20}, 2, "伤害0"},
        {"伤害{值}", {}, 0, "伤害0"},
        {"伤害{值}", {10}, -1, "伤害0"},
        {"伤害{值}", {-5}, 0, "伤害-5"},
        {"{值}{值}", {7}, 0, "77"},
        {"无占位{其他}", {1}, 0, "无占位{其他}"},
    };
    for (const 用例& 例 : 用例表) {
        EXPECT_EQ(功法实例::替换占位符(例.原文, "{值}", 例.数组, 例.等级), 例.结果) << 例.原文;
    }
    // A value that contains the placeholder is not replaced again.
    EXPECT_EQ(功法实例::替换占位符("{a}{a}", "{a}", "x{a}"), "x{a}x{a}");
}

class 功法描述Test : public testing::Test {
  protected:
    功法描述Test() {
        灼烧.buff名称 = "灼烧";
        火球.描述 =
            "{基础数值}|{法力消耗}|{攻击次数}|{buff名称}|{buff回合}|{buff个数}|{遁速}|{冷却}|{"
            "未知}";
        火球.施法威力 = {100, 110, 120};
        火球.法力消耗 = {30, 31, 32};
        火球.攻击次数 = {1, 1, 2};
        火球.冷却 = {3, 2};  // one entry short at level 2
        火球.附加属性 = {{"遁速", {5, 6, 7}}};
        // Only the first entry feeds the placeholders; a 9 in the text would mean the second one
        // was used.
        火球.buff数据 = {{&灼烧, {2, 3, 4}, {1, 1, 2}}, {&灼烧, {9, 9, 9}, {9, 9, 9}}};
    }
    buff数据 灼烧;
    功法数据 火球;
};

TEST_F(功法描述Test, FillsEveryPlaceholderForTheCurrentLevel) {
    功法实例 gf(&火球);
    EXPECT_EQ(gf.获取功法描述(), "100|30|1|灼烧|2|1|5|3|{未知}");
    gf.等级 = 2;
    // Index 2 picks the third entry of each array, and the short cooldown array falls back to 0.
    EXPECT_EQ(gf.获取功法描述(), "120|32|2|灼烧|4|2|7|0|{未知}");
}

TEST_F(功法描述Test, BuffPlaceholdersStayWithoutAnyBuffEntry) {
    火球.buff数据.clear();
    功法实例 gf(&火球);
    EXPECT_EQ(gf.获取功法描述(), "100|30|1|{buff名称}|{buff回合}|{buff个数}|5|3|{未知}");
}

// Extra attributes are filled before the cooldown, so one named like a fixed placeholder wins.
TEST_F(功法描述Test, ExtraAttributesAreFilledBeforeTheCooldown) {
    火球.描述 = "{冷却}";
    火球.附加属性 = {{"冷却", {42}}};
    EXPECT_EQ(功法实例(&火球).获取功法描述(), "42");
}

TEST(功法实例Test, DescriptionWithoutDefinitionIsEmpty) {
    EXPECT_EQ(功法实例(nullptr).获取功法描述(), "");
}

TEST(buff效果Test, EqualRecordsHashAlikeAndIdentityDecidesTheBuff) {
    buff数据 甲, 乙;
    甲.buff名称 = 乙.buff名称 = "灼烧";  // equal fields, different definitions
    const buff效果 基准{&甲, {1, 2, 3}, {1, 1, 1}};
    struct 用例 {
        buff效果 另一个;
        bool 相等;
    };
    // Each unequal case changes one part, except the last, which swaps the two arrays to prove
    // they are not mixed.
    const 用例 用例表[]{
        {{&甲, {1, 2, 3}, {1, 1, 1}}, true},      {{&乙, {1, 2, 3}, {1, 1, 1}}, false},
        {{nullptr, {1, 2, 3}, {1, 1, 1}}, false}, {{&甲, {1, 2}, {1, 1, 1}}, false},
        {{&甲, {1, 2, 3}, {1, 1, 2}}, false},     {{&甲, {1, 1, 1}, {1, 2, 3}}, false},
    };
    for (std::size_t i = 0; i < std::size(用例表); ++i) {
        EXPECT_EQ(基准 == 用例表[i].另一个, 用例表[i].相等) << i;
        // Unequal records may share a hash, so only equal ones are compared.
        if (用例表[i].相等) {
            EXPECT_EQ(基准.哈希值(), 用例表[i].另一个.哈希值()) << i;
        }
    }
    EXPECT_EQ((buff效果{}), (buff效果{})) << "both without a buff count as the same";
    EXPECT_EQ((buff效果{}).哈希值(), (buff效果{}).哈希值());
    // The second record equals the first and is dropped.
    const std::unordered_set<buff效果> 集合{基准, {&甲, {1, 2, 3}, {1, 1, 1}}, {&乙, {1}, {1}}};
    EXPECT_EQ(集合.size(), 2u);
}

}  // namespace
