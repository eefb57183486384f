// The library of clips: one per description file, nothing made until a clip is played,
// made clips kept on disk and read back by the next library, bad files reported and
// skipped, and the shipped descriptions complete.
#include "engine/audio_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/wav_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sorted because directory_iterator promises no order. The error code makes a missing folder read
// as an empty list instead of throwing.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own folder with two good descriptions, chime and thud. The cache folder is
// only named here, not made, so finding it later shows that a library has written a sound.
class AudioLibraryTest : public ::testing::Test {
  protected:
    void describe(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a library reads it.
        std::ofstream(folder_.file("audio/" + name)) << text;
    }
    void SetUp() override {
        fs::create_directories(folder_.file("audio"));
        describe("chime.json", R"({"tracks": [{"voice": "bell", "notes": "1 5"}]})");
        describe("thud.json", R"({"tracks": [{"voice": "drum", "notes": "D"}]})");
    }
    // Each call builds a fresh library on the same two folders, which is how the tests play a
    // restart: only what lies on disk carries over.
    engine::AudioLibrary library() const {
        return engine::AudioLibrary(folder_.file("audio"), cache_);
    }
    // Must be declared before cache_, whose initialiser uses it.
    TempFolder folder_{"xuanming-audio"};
    const std::string cache_ = folder_.file("cache/sound");
};

TEST_F(AudioLibraryTest, ChecksEveryDescriptionAndReportsTheBrokenOnes) {
    describe("broken.json", R"({"tracks": [{"voice": "harp", "notes": "1"}]})");
    describe("notes.txt", "not a description");
    engine::log::Capture capture;
    auto lib = library();
    // Before check runs, the broken description is still listed beside the good ones; notes.txt is
    // left out from the start.
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"broken", "chime", "thud"}));
    lib.check();
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"chime", "thud"}));
    ASSERT_EQ(lib.problems().size(), 1u);
    EXPECT_NE(lib.problems()[0].find("broken.json"), std::string::npos);
    EXPECT_NE(lib.problems()[0].find("harp"), std::string::npos);
    EXPECT_TRUE(capture.contains(engine::log::Level::error, "broken.json"));
    EXPECT_FALSE(fs::exists(cache_)) << "checking makes no sound";

    // An unknown name is silent, and said once.
    EXPECT_EQ(lib.clip("missing"), nullptr);
    EXPECT_EQ(lib.clip("missing"), nullptr);
    EXPECT_EQ(capture.texts(engine::log::Level::warning).size(), 1u);
}

TEST_F(AudioLibraryTest, AClipIsMadeWhenFirstPlayedAndTheNextStartReadsItFromTheCache) {
    auto first = library();
    // The clip handed out by name is a placeholder: it carries the name and a source but no
    // samples, and asking the source for them does the work.
    const engine::ClipRef chime = first.clip("chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->name, "chime");
    EXPECT_TRUE(chime->samples.empty()) << "nothing is made before it is played";
    EXPECT_FALSE(fs::exists(cache_));

    const engine::ClipRef made = chime->source->samples();
    ASSERT_NE(made, nullptr);
    EXPECT_GT(made->length_seconds(), 0.5f);
    const auto kept = files_in(cache_);
    ASSERT_EQ(kept.size(), 1u) << "only the clip played is made";
    // The part between the name and .wav changes with the description, as the edit further down
    // shows, so only the two ends are compared.
    EXPECT_TRUE(kept[0].starts_with("chime-") && kept[0].ends_with(".wav")) << kept[0];
    EXPECT_EQ(first.clip("chime")->source->file(), cache_ + "/" + kept[0]);

    // The next start reads the file: a file standing in for it proves nothing is made.
    engine::AudioClip stand_in;
    stand_in.samples = {1, 2, 3, 4};
    ASSERT_TRUE(engine::files::write_text(cache_ + "/" + kept[0], engine::wav::encode(stand_in)));
    EXPECT_EQ(library().clip("chime")->source->samples()->samples, stand_in.samples);

    // A damaged file is made again; so is an edited description, whose old file goes.
    ASSERT_TRUE(engine::files::write_text(cache_ + "/" + kept[0], "RIFF and nothing else"));
    // Equal samples also need the synthesis to be repeatable: the same description must give the
    // same sound each time.
    EXPECT_EQ(library().clip("chime")->source->samples()->samples, made->samples);
    describe("chime.json", R"({"tracks": [{"voice": "bell", "notes": "1 5 1"}]})");
    // The result is used after its temporary library is gone, so a made clip has to stay valid
    // without the library.
    const auto edited = library().clip("chime")->source->samples();
    EXPECT_GT(edited->samples.size(), made->samples.size());
    const auto now = files_in(cache_);
    ASSERT_EQ(now.size(), 1u);
    // The name must differ, or the next start would take the old sound for the edited description.
    EXPECT_NE(now[0], kept[0]);
}

// The effects (clips that do not loop) the cache lacks are what is made ahead; once made,
// nothing is left to make, and music is never made ahead.
TEST_F(AudioLibraryTest, TheEffectsTheCacheLacksAreMadeAheadAndNoMusic) {
    describe("theme.json",
             R"({"loop": true, "beats": 2, "tracks": [{"voice": "drone", "notes": "1:2"}]})");
    const engine::AudioLibrary ahead = library();
    std::vector<std::string> names;
    for (const engine::ClipRef& clip : ahead.effects_to_make())
        names.push_back(clip->name);
    EXPECT_EQ(names, (std::vector<std::string>{"chime", "thud"}));
    ahead.clip("chime")->source->file();
    names.clear();
    for (const engine::ClipRef& clip : library().effects_to_make())
        names.push_back(clip->name);
    EXPECT_EQ(names, (std::vector<std::string>{"thud"}));
}

TEST_F(AudioLibraryTest, ABrokenDescriptionFoundWhenPlayedIsSilentAndSaidOnce) {
    describe("broken.json", R"({"tracks": [{"voice": "harp", "notes": "1"}]})");
    engine::log::Capture capture;
    auto lib = library();
    // check has not run, so the library still hands out a clip and only its source fails. Samples
    // and file are both asked for, yet one error is logged.
    const engine::ClipRef broken = lib.clip("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->source->samples(), nullptr);
    EXPECT_EQ(broken->source->file(), "");
    EXPECT_EQ(capture.texts(engine::log::Level::error).size(), 1u);
    EXPECT_EQ(lib.problems().size(), 1u);

    // Without a cache folder the clip is still made, in memory only.
    engine::AudioLibrary uncached(folder_.file("audio"), "");
    // An empty path therefore does not tell a broken clip from an uncached one; null samples do.
    EXPECT_EQ(uncached.clip("thud")->source->file(), "");
    EXPECT_NE(uncached.clip("thud")->source->samples(), nullptr);
}

TEST(ShippedSounds, AllDescriptionsReadAndCoverTheGame) {
    // With an empty cache path the clips are made from their descriptions in this run, so a sound
    // kept by an earlier run cannot stand in for one that no longer builds.
    engine::AudioLibrary library(engine::paths::join(engine::paths::content(), "audio"), "");
    library.check();
    // front() is evaluated only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(library.problems().empty()) << library.problems().front();
    for (const char* name : {"home_theme_1", "home_theme_2", "realm_theme_1", "realm_theme_2",
                             "battle_theme", "reveal_red", "reveal_gold", "reveal_purple",
                             "sell_coins", "button_click", "drop_click"}) {
        engine::ClipRef clip = library.clip(name);
        ASSERT_NE(clip, nullptr) << name;
        const engine::ClipRef made = clip->source->samples();
        ASSERT_NE(made, nullptr) << name;
        // The bounds catch a clip that comes out almost empty or runs on far too long.
        EXPECT_GT(made->length_seconds(), 0.05f) << name;
        EXPECT_LT(made->length_seconds(), 60.0f) << name;
    }
}

}  // namespace
