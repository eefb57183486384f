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

}  // namespace
