// Line breaking shared by drawing and measuring: CJK breaks anywhere, Latin words at
// spaces, overlong words anywhere, punctuation keeps to its neighbours, '\n' always.
#include "engine/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/utf8.h"

namespace {

using engine::LayoutChar;

// Every character one unit wide, so widths read as character counts.
engine::TextLayout lay_out(const std::string& text, float wrap) {
    std::vector<LayoutChar> chars;
    for (char32_t c : engine::utf8::decode(text))
        chars.push_back({c, 0});
    return engine::lay_out_text(chars, wrap, [](char32_t) { return 1.0f; });
}

// The text of each line, as laid out.
std::vector<std::u32string> lines(const engine::TextLayout& layout) {
    std::vector<std::u32string> out(layout.line_widths.size());
    for (const auto& g : layout.glyphs)
        out[static_cast<std::size_t>(g.line)] += g.c;
    return out;
}

TEST(TextLayoutTest, BreaksWherePlayersExpect) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::u32string> lines;
        std::vector<float> widths;
    };
    const Case cases[] = {
        {"一二三四五", 3, {U"一二三", U"四五"}, {3, 2}},
        {"ab cd ef", 5, {U"ab cd", U"ef"}, {5, 2}},           // the space at the break goes
        {"abcdefgh", 3, {U"abc", U"def", U"gh"}, {3, 3, 2}},  // too long for a line
        {"一二三，四", 3, {U"一二", U"三，四"}, {2, 3}},      // no line starts with "，"
        {"一二《三》", 3, {U"一二", U"《三》"}, {2, 3}},      // "《" stays with what it opens
        {"你好 world", 4, {U"你好 ", U"worl", U"d"}, {2, 4, 1}},
        {"a\n\nb", 0, {U"a", U"", U"b"}, {1, 0, 1}},
        {"\n", 10, {U"", U""}, {0, 0}},
        {"", 10, {U""}, {0}},
        {"no wrap at all here", 0, {U"no wrap at all here"}, {19}},
        {"ab  ", 10, {U"ab  "}, {2}},              // trailing spaces are not counted
        {"ab\r\ncd", 10, {U"ab", U"cd"}, {2, 2}},  // "\r\n" breaks once; CR draws nothing
    };
    for (const Case& c : cases) {
        const auto layout = lay_out(c.text, c.wrap);
        EXPECT_EQ(lines(layout), c.lines) << c.text;
        EXPECT_EQ(layout.line_widths, c.widths) << c.text;
    }
}

TEST(TextLayoutTest, RunsAndPenPositionsFollowTheCharacters) {
    const std::vector<LayoutChar> chars = {{U'红', 0}, {U'字', 0}, {U'绿', 1}, {U'字', 1}};
    const auto layout = engine::lay_out_text(chars, 0, [](char32_t) { return 10.0f; });
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[2].run, 1);
    EXPECT_EQ(layout.glyphs[3].x, 30);
    EXPECT_EQ(layout.width(), 40);
}

TEST(TextLayoutTest, AWidthMeasuredToFitDoesNotWrapThroughRounding) {
    // Measured in canvas units, drawn in pixels: the sum may come out a hair wider.
    std::vector<LayoutChar> chars;
    for (char32_t c : engine::utf8::decode("甲乙丙丁戊"))
        chars.push_back({c, 0});
    const auto layout =
        engine::lay_out_text(chars, 5 * 0.3f - 1e-4f, [](char32_t) { return 0.3f; });
    EXPECT_EQ(layout.line_widths.size(), 1u);
}

}  // namespace
