/*
 * Exercises a key-value store kept in a JSON file, where changes stay in memory until flush writes
 * them. Tests set values through one StoredSettings and open another on the same path to see what
 * really reached the disk. They also write the file directly, to stand for hand edits and damage,
 * and capture the log to check the warnings. Each test works in its own TempFolder.
 */
#include "engine/stored_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "support/temp_folder.h"

namespace {

using engine::StoredSettings;
using engine::log::Capture;
using engine::log::Level;
namespace files = engine::files;

class StoredSettingsTest : public ::testing::Test {
  protected:
    // Matches on the prefix alone, so whatever follows it in the name of a file moved aside
    // doesn't matter.
    std::vector<std::string> broken_files() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("settings.json.broken-"))
                found.push_back(entry.path().string());
        return found;
    }
    // Must stay the first member: dir_ and file_ are initialised from it, in declaration order.
    TempFolder folder_{"xuanming-settings"};
    const std::string& dir_ = folder_.path();
    const std::string file_ = folder_.file("settings.json");
};

TEST_F(StoredSettingsTest, ValuesSurviveAReload) {
    const std::string progress = R"({"进度数组":[{"当前进度":3}]})";
    {
        // The inner scope ends this store before the next one opens, so the reload has to find the
        // values in the file.
        StoredSettings settings(file_);
        settings.set_float("音乐音量", 0.8f);
        settings.set_float("音效音量", 0.0f);
        settings.set_string("成就进度", progress);
        ASSERT_TRUE(settings.flush());
    }
    StoredSettings reloaded(file_);
    EXPECT_EQ(reloaded.get_float("音乐音量"), 0.8f);
    EXPECT_TRUE(reloaded.has("音效音量"));
    // A stored zero is a value, not a gap: the fallback of 1 must not replace it.
    EXPECT_EQ(reloaded.get_float("音效音量", 1.0f), 0.0f);
    EXPECT_EQ(reloaded.get_string("成就进度"), progress);
    // The file stays readable for a person: shortest numbers, UTF-8 keys.
    EXPECT_NE(files::read_text(file_)->find("\"音乐音量\": 0.8"), std::string::npos);
}

TEST_F(StoredSettingsTest, AValueOfTheOtherKindGivesTheFallback) {
    StoredSettings settings(file_);
    settings.set_float("number", 2.0f);
    settings.set_string("text", "3");
    // The text "3" is not parsed into a number; the kind it was stored as decides.
    EXPECT_EQ(settings.get_float("text", -1.0f), -1.0f);
    EXPECT_EQ(settings.get_string("number", "none"), "none");
    EXPECT_EQ(settings.get_float("missing", 0.5f), 0.5f);
    EXPECT_FALSE(settings.has("missing"));
    // Setting a key as the other kind replaces the entry, so a key isn't tied to its first kind.
    settings.set_string("number", "now text");
    EXPECT_EQ(settings.get_string("number"), "now text");
}

TEST_F(StoredSettingsTest, FlushWritesOnlyWhatChanged) {
    StoredSettings settings(file_);
    EXPECT_TRUE(settings.flush());
    EXPECT_FALSE(files::exists(file_)) << "nothing changed, nothing written";

    settings.set_float("音乐音量", 0.5f);
    ASSERT_TRUE(settings.flush());
    ASSERT_TRUE(files::write_text(file_, R"({"音乐音量": 0.25})"));  // edited by hand
    // The new value is compared with the 0.5 in memory, not with the file. Nothing counts as
    // changed, the flush writes nothing, and the hand-edited 0.25 survives for the next store to
    // read.
    settings.set_float("音乐音量", 0.5f);                            // same value again
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(StoredSettings(file_).get_float("音乐音量"), 0.25f);
}

TEST_F(StoredSettingsTest, RemovalsArePersistedAndReloadDropsUnflushedChanges) {
    StoredSettings settings(file_);
    settings.set_float("a", 1.0f);
    settings.set_float("b", 2.0f);
    settings.set_string("c", "3");
    ASSERT_TRUE(settings.flush());
    settings.remove("a");
    ASSERT_TRUE(settings.flush());
    EXPECT_FALSE(StoredSettings(file_).has("a"));
    EXPECT_TRUE(StoredSettings(file_).has("b"));

    // Clears memory only. The reload reads the file again, which still holds b and c from the last
    // flush.
    settings.remove_all();
    settings.reload();
    EXPECT_TRUE(settings.has("b")) << "remove_all was never flushed";
    settings.remove_all();
    ASSERT_TRUE(settings.flush());
    EXPECT_FALSE(StoredSettings(file_).has("c"));
}

TEST_F(StoredSettingsTest, ACorruptFileIsMovedAsideAndTheDefaultsUsed) {
    // An object cut short, two valid JSON values that aren't objects, and an empty file: all four
    // are handled alike.
    for (const std::string old : {"{\"音乐音量\": 0.3", "[1, 2]", "\"text\"", ""}) {
        ASSERT_TRUE(files::write_text(file_, old));
        // Has to exist before the store, because the file is read, and the warning logged, during
        // construction.
        Capture capture;
        StoredSettings settings(file_);
        EXPECT_TRUE(capture.contains(Level::warning, file_)) << old;
        EXPECT_FALSE(settings.has("音乐音量")) << old;
        EXPECT_FALSE(files::exists(file_)) << old;

        const auto broken = broken_files();
        ASSERT_EQ(broken.size(), 1u) << old;
        EXPECT_EQ(files::read_text(broken[0]), old);
        settings.set_float("音乐音量", 0.7f);
        ASSERT_TRUE(settings.flush());
        EXPECT_EQ(StoredSettings(file_).get_float("音乐音量"), 0.7f);
        // Cleared away so that the next round again finds exactly one broken file.
        std::filesystem::remove(broken[0]);
    }
}

TEST_F(StoredSettingsTest, EntriesOfOtherKindsAreSkippedWithAWarning) {
    // A boolean and a list are kinds the store doesn't keep. They cost only themselves: the number
    // beside them loads and the file is not moved aside.
    ASSERT_TRUE(files::write_text(file_, R"({"音乐音量": 0.4, "flag": true, "list": [1]})"));
    Capture capture;
    StoredSettings settings(file_);
    EXPECT_EQ(settings.get_float("音乐音量"), 0.4f);
    EXPECT_FALSE(settings.has("flag"));
    EXPECT_TRUE(capture.contains(Level::warning, "\"flag\""));
    EXPECT_TRUE(broken_files().empty());
}

TEST_F(StoredSettingsTest, AFailedFlushReportsItAndStaysPending) {
    // A plain file stands where the settings folder should be, so the first flush can't write.
    // Once it is removed, the second flush makes the folder and writes the same change without it
    // being set again.
    ASSERT_TRUE(files::write_text(dir_ + "/plain", ""));
    StoredSettings settings(dir_ + "/plain/settings.json");
    settings.set_float("音乐音量", 0.6f);
    EXPECT_FALSE(settings.flush());
    std::filesystem::remove(dir_ + "/plain");
    EXPECT_TRUE(settings.flush());
    EXPECT_EQ(StoredSettings(dir_ + "/plain/settings.json").get_float("音乐音量"), 0.6f);
}

TEST(StoredSettingsDefault, LivesInTheSettingsFolder) {
    EXPECT_EQ(StoredSettings().file(),
              engine::paths::join(engine::paths::settings_dir(), "settings.json"));
    EXPECT_EQ(&StoredSettings::instance(), &StoredSettings::instance());
}

}  // namespace
