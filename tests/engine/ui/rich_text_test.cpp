#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"

namespace {

using engine::Color;
using engine::TextRun;

// Differs from the tag colours below, so a run that wrongly kept the base colour shows up.
const Color kBase{0.2f, 0.2f, 0.2f, 1};
const Color kRed = Color::hex(0xFF0000);
const Color kSky = Color::hex(0x87CEFA);

struct RichCase {
    const char* label;
    const char* text;
    std::vector<TextRun> runs;
};

// Neighbouring runs of equal colour are expected merged: the grey and gray tags give one run of
// two characters. A closing tag returns to the enclosing colour, as the nesting row shows, not
// straight to the base.
const RichCase kCases[] = {
    {"plain", "获得灵石", {{"获得灵石", kBase}}},
    {"hex colour",
     "获得<color=#87CEFA>灵石</color>×3",
     {{"获得", kBase}, {"灵石", kSky}, {"×3", kBase}}},
    {"lower-case hex", "<color=#87cefa>灵石</color>", {{"灵石", kSky}}},
    {"eight-digit hex carries alpha",
     "<color=#FF000080>半</color>",
     {{"半", {1, 0, 0, 128 / 255.0f}}}},
    {"names",
     "<color=red>赤</color><color=grey>灰</color><color=gray>灰</color>",
     {{"赤", kRed}, {"灰灰", Color::hex(0x808080)}}},
    {"quoted value", "<color=\"orange\">橙</color>", {{"橙", Color::hex(0xFFA500)}}},
    {"nesting",
     "<color=red>外<color=#00FF00>内</color>外</color>",
     {{"外", kRed}, {"内", Color::hex(0x00FF00)}, {"外", kRed}}},
    {"unclosed colours the rest", "前<color=red>后", {{"前", kBase}, {"后", kRed}}},
    {"unknown tags stay", "<b>粗</b><size=20>大</size>", {{"<b>粗</b><size=20>大</size>", kBase}}},
    {"bad values stay",
     "<color=#12>短</color><color=nope>无</color>",
     {{"<color=#12>短</color><color=nope>无</color>", kBase}}},
    {"stray closing tag stays", "甲</color>乙", {{"甲</color>乙", kBase}}},
    {"a lone angle bracket", "1<2 且 3>2", {{"1<2 且 3>2", kBase}}},
    {"empty", "", {}},
};

TEST(RichText, ParsesColourTagsAndKeepsEverythingElse) {
    for (const RichCase& c : kCases) {
        auto runs = engine::parse_rich_text(c.text, kBase);
        // Stops the test on a count mismatch, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.label;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.label;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << c.label << " run " << i;
        }
    }
}

TEST(RichText, TaggedRunsFadeWithTheText) {
    // The tag's alpha is multiplied by the base alpha: 0.5 × 128 / 255 is about 0.25. The table
    // cannot show this because its base alpha is 1.
    auto runs = engine::parse_rich_text("<color=#FF000080>半</color>", {1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f * 128 / 255.0f);
}

// Yellow on a light panel (dark ink text) is drawn a darker gold; on a dark panel, and
// for colours already dark enough, the tag's colour stays as written.
TEST(RichText, ABrightTagOnDarkTextIsDarkenedToStayReadable) {
    const engine::Color ink = engine::Color::hex(0x2B2B2B);
    const auto on_light = engine::parse_rich_text("<color=yellow>道心</color>", ink);
    const engine::Color gold = on_light[0].color;
    EXPECT_LT(0.2126f * gold.r + 0.7152f * gold.g + 0.0722f * gold.b, 0.56f);
    EXPECT_FLOAT_EQ(gold.r, gold.g) << "still yellow";
    EXPECT_EQ(gold.b, 0);
    const auto on_dark =
        engine::parse_rich_text("<color=yellow>道心</color>", engine::Color::white());
    EXPECT_EQ(on_dark[0].color, engine::Color::hex(0xFFFF00));
    EXPECT_EQ(engine::parse_rich_text("<color=red>火</color>", ink)[0].color,
              engine::Color::hex(0xFF0000));
}

TEST(RichText, TextKeepsItsStringAndShowsItWithoutTags) {
    engine::Text t("t", "<color=red>火</color>灵根");
    EXPECT_EQ(t.text(), "<color=red>火</color>灵根");
    EXPECT_EQ(t.plain_text(), "火灵根");
    // With markup off the same string is one run, tags included; nothing has to be set again.
    t.set_rich_text(false);
    EXPECT_EQ(t.plain_text(), "<color=red>火</color>灵根");
    EXPECT_EQ(t.runs().size(), 1u);
}

TEST(RichText, ParseColorAcceptsHexAndNames) {
    EXPECT_EQ(engine::parse_color("#EDE4D3"), Color::hex(0xEDE4D3));
    EXPECT_EQ(engine::parse_color("White"), Color::white());
    EXPECT_FALSE(engine::parse_color("#GG0000"));
    EXPECT_FALSE(engine::parse_color("#FFF"));
    EXPECT_FALSE(engine::parse_color(""));
}

}  // namespace
