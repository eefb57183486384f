// The library of clips: one per description file, bad files reported and skipped, and the
// shipped descriptions complete.
#include "engine/audio_library.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/paths.h"

namespace {

namespace fs = std::filesystem;

TEST(AudioLibraryTest, LoadsEveryDescriptionAndReportsTheBrokenOnes) {
    const fs::path dir = fs::temp_directory_path() / ("xuanming_audio_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "chime.json") << R"({"tracks": [{"voice": "bell", "notes": "1 5"}]})";
    std::ofstream(dir / "thud.json") << R"({"tracks": [{"voice": "drum", "notes": "D"}]})";
    std::ofstream(dir / "broken.json") << R"({"tracks": [{"voice": "harp", "notes": "1"}]})";
    std::ofstream(dir / "notes.txt") << "not a description";

    engine::log::Capture capture;
    engine::AudioLibrary library(dir.string());
    EXPECT_EQ(library.names(), (std::vector<std::string>{"chime", "thud"}));
    ASSERT_NE(library.clip("chime"), nullptr);
    EXPECT_EQ(library.clip("chime")->name, "chime");
    EXPECT_FALSE(library.clip("thud")->samples.empty());
    ASSERT_EQ(library.problems().size(), 1u);
    EXPECT_NE(library.problems()[0].find("broken.json"), std::string::npos);
    EXPECT_NE(library.problems()[0].find("harp"), std::string::npos);
    EXPECT_TRUE(capture.contains(engine::log::Level::error, "broken.json"));

    // An unknown name is silent, and said once.
    EXPECT_EQ(library.clip("missing"), nullptr);
    EXPECT_EQ(library.clip("missing"), nullptr);
    EXPECT_EQ(capture.texts(engine::log::Level::warning).size(), 1u);
    fs::remove_all(dir);
}

TEST(AudioLibraryTest, ShippedDescriptionsAllLoadAndCoverTheGame) {
    engine::AudioLibrary library(engine::paths::join(engine::paths::content(), "audio"));
    EXPECT_TRUE(library.problems().empty()) << library.problems().front();
    for (const char* name : {"home_theme_1", "home_theme_2", "realm_theme_1", "realm_theme_2",
                             "battle_theme", "reveal_red", "reveal_gold", "reveal_purple",
                             "sell_coins", "button_click", "drop_click"}) {
        engine::ClipRef clip = library.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length_seconds(), 0.05f) << name;
        EXPECT_LT(clip->length_seconds(), 60.0f) << name;
    }
}

}  // namespace
