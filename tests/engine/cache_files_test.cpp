// The cache folder stays under its cap: the files used longest ago go first, whatever else
// lies in the folder; and nothing is kept while the window is being resized.
#include "engine/cache_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {

// A file of `kilobytes`, last used `age` seconds ago.
void make(const std::string& path, int kilobytes, int age) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(kilobytes * 1024, 'x');
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(CacheFiles, TrimmingKeepsTheMostRecentlyUsedUnderTheCap) {
    TempFolder folder("xuanming-cache");
    // Twenty 100 KiB pictures and sounds, one used each minute; 2,000 KiB against a cap of 1,000.
    for (int i = 0; i < 20; ++i)
        make(folder.file((i % 2 ? "pictures/" : "sound/") + std::to_string(i)), 100, 60 * i);
    make(folder.file("pictures/x.part-77"), 100, 9999);  // being written: left alone
    std::filesystem::create_directories(folder.file("a folder of someone's"));
    std::filesystem::create_symlink("/nonexistent", folder.file("pictures/dangling"));

    const std::uintmax_t cap = 1000 * 1024;
    const std::uintmax_t left = engine::cache_files::trim(folder.path(), cap);
    EXPECT_LE(left, cap / 4 * 3);
    EXPECT_GT(left, cap / 2);
    for (int i = 0; i < 7; ++i)  // the seven used last stay
        EXPECT_TRUE(std::filesystem::exists(
            folder.file((i % 2 ? "pictures/" : "sound/") + std::to_string(i))))
            << i;
    EXPECT_FALSE(std::filesystem::exists(folder.file("sound/18")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("pictures/x.part-77")));
    // Under the cap nothing goes.
    EXPECT_EQ(engine::cache_files::trim(folder.path(), cap), left);
    EXPECT_EQ(engine::cache_files::trim(folder.file("no such folder"), cap), 0u);
}

TEST(CacheFiles, NothingIsKeptWhileWritesAreHeld) {
    TempFolder folder("xuanming-cache");
    engine::cache_files::hold_writes(60);
    EXPECT_FALSE(engine::cache_files::write(folder.file("glyphs"), "abc"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("glyphs")));
    engine::cache_files::hold_writes(0);
    EXPECT_TRUE(engine::cache_files::write(folder.file("glyphs"), "abc"));
}

}  // namespace
