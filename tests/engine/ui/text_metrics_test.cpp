#include "engine/ui/text_metrics.h"

#include <gtest/gtest.h>

#include "engine/ui/line_layout.h"
#include "engine/ui/text.h"

namespace {

using engine::FontFace;
using engine::TextMetrics;
using engine::Vec2;

struct MeasureCase {
    const char* label;
    const char* text;
    float wrap;
    Vec2 size;  // at font size 10
};

const MeasureCase kCases[] = {
    {"CJK is a full em", "灵石", 0, {20, 12}},
    {"Latin is narrower", "ab", 0, {11, 12}},
    {"newlines break", "灵\n灵石", 0, {20, 24}},
    {"CJK wraps anywhere", "一二三四五", 25, {20, 36}},
    {"words move to the next line whole", "aa bb", 20, {11, 24}},
    {"a word longer than the line breaks", "aaaaaa", 12, {11, 36}},
    {"empty text is one empty line", "", 0, {0, 12}},
};

TEST(TextMetrics, BuiltInApproximation) {
    const TextMetrics& m = TextMetrics::current();
    for (const MeasureCase& c : kCases) {
        Vec2 got = m.measure(c.text, FontFace::body, 10, c.wrap);
        EXPECT_NEAR(got.x, c.size.x, 0.01f) << c.label;
        EXPECT_NEAR(got.y, c.size.y, 0.01f) << c.label;
    }
}

class FixedMetrics : public TextMetrics {
  public:
    Vec2 measure(std::string_view, FontFace, float, float) const override { return {7, 9}; }
};

TEST(TextMetrics, AnInstalledMeasureIsUsedByTexts) {
    TextMetrics::install(std::make_unique<FixedMetrics>());
    engine::Text t("t", "任何");
    t.set_line_spacing(2);
    EXPECT_EQ(t.preferred_size(), (Vec2{7, 18}));
    TextMetrics::install(nullptr);
    t.set_text("另");  // a changed text is measured again, by the built-in measure
    EXPECT_EQ(t.preferred_size().x, 36);
}

// A long title in a 300 × 100 slot shrinks until its two lines fit; a short one, and a
// text that would need more than the smallest size allows, stop where they must.
TEST(TextMetrics, FitFontSizeShrinksALongTextUntilItFitsItsRect) {
    engine::Text t("标题", "临时仓库不会保存 请及时取出物品");
    t.set_size_delta({300, 100});
    engine::fit_font_size(t, 44, 26);
    EXPECT_LT(t.font_size(), 44);
    EXPECT_LE(t.preferred_size().x, 300);
    EXPECT_LE(t.preferred_size().y, 100);
    engine::fit_font_size(t, 44, 26);  // again from the top: the same answer
    const float 合适 = t.font_size();
    t.set_font_size(合适 + 1);
    EXPECT_GT(t.preferred_size().y, 100) << "the largest size that fits is taken";

    t.set_text("仓库");
    engine::fit_font_size(t, 44, 26);
    EXPECT_EQ(t.font_size(), 44);
    t.set_text(std::string(40, 'a') + "一二三四五六七八九十一二三四五六七八九十");
    engine::fit_font_size(t, 44, 26);
    EXPECT_EQ(t.font_size(), 26);
}

}  // namespace
