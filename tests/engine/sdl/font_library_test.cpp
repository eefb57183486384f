// Fonts found through fontconfig: the two faces, a clear message when no Chinese font
// is installed, one face standing in for a missing other, and measures that match.
#include "engine/sdl/font_library.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/sdl/font_metrics.h"
#include "support/test_paths.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;

// Makes fontconfig see only the fonts a fixture configuration names, for one test.
class FontConfiguration {
  public:
    explicit FontConfiguration(const std::string& name) : previous_(FcConfigReference(nullptr)) {
        FcConfig* config = FcConfigCreate();
        const std::string file = fixtures_folder() + "/fonts/" + name;
        EXPECT_TRUE(
            FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue));
        FcConfigBuildFonts(config);
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);  // the current configuration holds its own reference
    }
    ~FontConfiguration() {
        FcConfigSetCurrent(previous_);
        FcConfigDestroy(previous_);
    }

  private:
    FcConfig* previous_;
};

const engine::FontChoice kFamiliesNotInstalled{"No Such Family Xq", "Nor This One Xq"};

TEST(FontLibraryTest, FindsTheTwoFaces) {
    auto fonts = FontLibrary::find();
    ASSERT_NE(fonts, nullptr);
    EXPECT_NE(fonts->file(FontFace::title).find("ukai"), std::string::npos);
    EXPECT_NE(fonts->file(FontFace::body).find("wqy-microhei"), std::string::npos);
    // A CJK character is one em wide; a line is taller than an em.
    EXPECT_NEAR(fonts->advance(FontFace::body, U'道', 40), 40, 1);
    EXPECT_GT(fonts->line_height(FontFace::title, 40), 40);
    EXPECT_LT(fonts->ascent(FontFace::title, 40), fonts->line_height(FontFace::title, 40));
}

TEST(FontLibraryTest, WithoutAnyChineseFontItSaysWhatToInstall) {
    FontConfiguration only("no_fonts.conf");
    engine::log::Capture capture;
    EXPECT_EQ(FontLibrary::find(kFamiliesNotInstalled), nullptr);
    const auto errors = capture.texts(engine::log::Level::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fonts-arphic-ukai"), std::string::npos);
    EXPECT_NE(errors[0].find("fonts-wqy-microhei"), std::string::npos);
}

TEST(FontLibraryTest, OneFaceServesBothWhenTheOtherIsMissing) {
    engine::log::Capture capture;
    auto fonts = FontLibrary::find({"No Such Family Xq", "WenQuanYi Micro Hei"});
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->file(FontFace::title), fonts->file(FontFace::body));
    EXPECT_EQ(capture.texts(engine::log::Level::warning).size(), 1u);
}

TEST(FontLibraryTest, AnotherChineseFontStandsInForBothFaces) {
    FontConfiguration only("substitute_only.conf");
    engine::log::Capture capture;
    auto fonts = FontLibrary::find(kFamiliesNotInstalled);
    ASSERT_NE(fonts, nullptr);
    EXPECT_NE(fonts->file(FontFace::body).find("wqy-microhei"), std::string::npos);
    EXPECT_EQ(fonts->file(FontFace::title), fonts->file(FontFace::body));
    // It says which font it took, and draws the content's characters.
    const auto warnings = capture.texts(engine::log::Level::warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("wqy-microhei"), std::string::npos);
    EXPECT_NEAR(fonts->advance(FontFace::title, U'溟', 40), 40, 1);
}

TEST(FontLibraryTest, MeasuresAgreeWithTheFontsAtEverySize) {
    auto fonts = FontLibrary::find();
    ASSERT_NE(fonts, nullptr);
    const engine::FontMetrics metrics(*fonts);
    const engine::Vec2 one = metrics.measure("修仙", FontFace::body, 36, 0);
    EXPECT_NEAR(one.x, 72, 1);
    EXPECT_NEAR(one.y, fonts->line_height(FontFace::body, 36), 0.01f);
    // Linear in the size, so a text fitted in canvas units fits on screen.
    const engine::Vec2 half = metrics.measure("修仙 and more", FontFace::title, 18, 0);
    const engine::Vec2 full = metrics.measure("修仙 and more", FontFace::title, 36, 0);
    EXPECT_NEAR(full.x, 2 * half.x, 0.01f);
    // Wrapped at the width of three characters: two lines.
    EXPECT_NEAR(metrics.measure("一二三四", FontFace::body, 36, 3 * 36).y,
                2 * fonts->line_height(FontFace::body, 36), 0.01f);
}

}  // namespace
