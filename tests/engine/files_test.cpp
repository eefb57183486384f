/*
 * Checks the file helpers that keep saves whole, working in a real temporary folder. A write goes
 * to a temporary name beside the target, made from the file's name and the process id, and a
 * rename then puts it in place, so an interrupted write leaves the old text. Other tests cover
 * what a read reports, moving or keeping a file under a second name, and clearing away leftover
 * temporaries. Failures come back as return values, and Capture is used to check the warnings that
 * name the file. Two hooks in files::testing make a crash or a read error happen once.
 */
#include "engine/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/log.h"
#include "support/temp_folder.h"

namespace {

namespace files = engine::files;
using engine::log::Capture;
using engine::log::Level;

class Files : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Repeats the naming used by write_text so that the tests can look for such a file or plant
    // one; the two must stay in step.
    std::string temp_of(const std::string& file) const {
        return file + ".tmp-" + std::to_string(getpid());
    }
    // Counts direct entries only, not those in subfolders; the empty braces stand for the end
    // iterator.
    std::size_t entries(const std::string& folder) const {
        return std::distance(std::filesystem::directory_iterator(folder), {});
    }
    // dir_ refers to the path held by folder_, so folder_ has to be declared first.
    TempFolder folder_{"xuanming-files"};
    const std::string& dir_ = folder_.path();
};

// "<file>.broken-YYYYmmdd-HHMMSS", perhaps followed by "-N".
bool is_broken_name(const std::string& name, const std::string& file) {
    const std::string prefix = file + ".broken-";
    // The stamp is 15 characters: 8 digits, a hyphen and 6 digits. The length is checked first so
    // that stamp[8] and the ranges below stay within the name.
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 15) return false;
    const std::string stamp = name.substr(prefix.size(), 15);
    const std::string rest = name.substr(prefix.size() + 15);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return stamp[8] == '-' && std::all_of(stamp.begin(), stamp.begin() + 8, digit) &&
           std::all_of(stamp.begin() + 9, stamp.end(), digit) &&
           (rest.empty() || (rest[0] == '-' && std::all_of(rest.begin() + 1, rest.end(), digit)));
}

TEST_F(Files, WritesReadBackExactlyAndLeaveNoTemporaryFile) {
    const std::string file = path("deep/er/playerSave.json");
    // The third text passes its length because a plain literal would end at the zero byte. The
    // short text after 100000 characters shows that nothing of the longer one is left behind.
    const std::string texts[] = {"{\"名称\": \"玄溟\"}", "", std::string("a\0b\n", 4),
                                 std::string(100000, 'x'), "short"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(files::write_text(file, text));
        EXPECT_EQ(files::read_text(file), text);
        EXPECT_EQ(entries(path("deep/er")), 1u);
    }
}

TEST_F(Files, ReadingWhatIsNotAFileGivesNothing) {
    EXPECT_EQ(files::read_text(path("missing.json")), std::nullopt);
    // A folder exists but has no text, so exists and read_text answer differently for it.
    EXPECT_EQ(files::read_text(dir_), std::nullopt);
    EXPECT_FALSE(files::exists(path("missing.json")));
    EXPECT_TRUE(files::exists(dir_));
}

TEST_F(Files, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    const std::string file = path("playerSave.json");
    ASSERT_TRUE(files::write_text(file, "old save"));

    // The hook stops the write once the temporary file is complete. That file stays, as it would
    // after a real crash, and the target is not yet touched.
    files::testing::crash_before_rename_once();
    EXPECT_FALSE(files::write_text(file, "new save"));
    EXPECT_EQ(files::read_text(file), "old save");
    EXPECT_EQ(files::read_text(temp_of(file)), "new save");

    // Only once: the next write goes through and replaces the stale temporary file too.
    EXPECT_TRUE(files::write_text(file, "newer save"));
    EXPECT_EQ(files::read_text(file), "newer save");
    EXPECT_FALSE(files::exists(temp_of(file)));
}

TEST_F(Files, AFailedWriteWarnsNamingTheFileAndLeavesNothingBehind) {
    // A folder in the target's place cannot be replaced by the rename.
    const std::string occupied = path("occupied");
    ASSERT_TRUE(files::make_dirs(occupied + "/inside"));
    // A plain file where the folder should be cannot be created as a folder.
    ASSERT_TRUE(files::write_text(path("plain"), "keep"));
    // The two targets fail at different stages: the first at the rename, when the temporary file
    // is already written and has to be cleared away, the second while its parent folder is being
    // made.
    for (const std::string& target : {occupied, path("plain/settings.json")}) {
        Capture capture;
        EXPECT_FALSE(files::write_text(target, "text"));
        EXPECT_TRUE(capture.contains(Level::warning, target)) << target;
        EXPECT_FALSE(files::exists(temp_of(target))) << target;
    }
    EXPECT_TRUE(files::exists(occupied + "/inside"));
    EXPECT_EQ(files::read_text(path("plain")), "keep");
}

TEST_F(Files, MoveReplacesRemoveForgets) {
    ASSERT_TRUE(files::write_text(path("a"), "A"));
    ASSERT_TRUE(files::write_text(path("b"), "B"));
    EXPECT_TRUE(files::move(path("a"), path("b")));
    EXPECT_EQ(files::read_text(path("b")), "A");
    EXPECT_FALSE(files::exists(path("a")));
    {
        Capture capture;
        // The source was moved away just above, so this move has nothing to take, and the warning
        // names the source.
        EXPECT_FALSE(files::move(path("a"), path("c")));
        EXPECT_TRUE(capture.contains(Level::warning, path("a")));
    }
    EXPECT_TRUE(files::remove(path("b")));
    EXPECT_FALSE(files::exists(path("b")));
    EXPECT_TRUE(files::remove(path("b"))) << "nothing there is not a failure";
    ASSERT_TRUE(files::write_text(path("full/x"), "x"));
    // A folder is not removed together with its contents: while a file is inside, the call fails
    // and both stay.
    EXPECT_FALSE(files::remove(path("full")));
    EXPECT_TRUE(files::exists(path("full/x")));
}

TEST_F(Files, MovingAsideNeverReplacesAnEarlierBrokenFile) {
    const std::string file = path("playerSave.json");
    std::vector<std::string> asides;
    // Both rounds usually fall within the same second, so the time stamp alone would give the same
    // name twice; the optional number at the end keeps the two apart.
    for (const char* text : {"first", "second"}) {
        ASSERT_TRUE(files::write_text(file, text));
        const auto aside = files::move_aside(file);
        ASSERT_TRUE(aside);
        EXPECT_TRUE(is_broken_name(*aside, file)) << *aside;
        EXPECT_EQ(files::read_text(*aside), text);
        asides.push_back(*aside);
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_FALSE(files::exists(file));
    EXPECT_EQ(files::move_aside(file), std::nullopt);
}

TEST_F(Files, FoldersAreMadeAndProbedWithoutLeavingTraces) {
    EXPECT_TRUE(files::make_dirs(path("x/y/z")));
    // Making a folder that is already there counts as success, so a caller need not look first.
    EXPECT_TRUE(files::make_dirs(path("x/y/z")));
    EXPECT_TRUE(files::writable_dir(path("fresh/state")));
    // The probe creates the missing folders, but whatever it writes to test them is gone again.
    EXPECT_EQ(entries(path("fresh/state")), 0u);
    ASSERT_TRUE(files::write_text(path("plain"), ""));
    EXPECT_FALSE(files::make_dirs(path("plain")));
    EXPECT_FALSE(files::writable_dir(path("plain/sub")));
}

TEST_F(Files, ReadingSaysWhatIsThereAndNeverWaitsOnAFifo) {
    using Status = files::ReadResult::Status;
    ASSERT_TRUE(files::write_text(path("file"), "text"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // reader that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    ASSERT_TRUE(files::make_dirs(path("folder")));
    // missing covers both an absent name and a path that runs through a plain file, and neither
    // carries an error text. Things that exist but cannot be read as text get a status of their
    // own.
    const std::tuple<std::string, Status, std::string> cases[] = {
        {"file", Status::ok, ""},
        {"missing", Status::missing, ""},
        {"file/below", Status::missing, ""},
        {"fifo", Status::not_regular, "not a regular file"},
        {"folder", Status::not_regular, "not a regular file"},
    };
    for (const auto& [name, status, error] : cases) {
        const files::ReadResult read = files::read_file(path(name));
        EXPECT_EQ(read.status, status) << name;
        EXPECT_EQ(read.error, error) << name;
        EXPECT_EQ(read.text, status == Status::ok ? "text" : "") << name;
    }
    // A read error is kept apart from a missing file, so a caller can tell a save it could not
    // read from no save at all.
    files::testing::fail_next_read(EIO);
    const files::ReadResult failed = files::read_file(path("file"));
    EXPECT_EQ(failed.status, Status::failed);
    EXPECT_EQ(failed.error, "Input/output error");
    EXPECT_TRUE(files::read_file(path("file")).ok()) << "only once";
}

TEST_F(Files, KeepingAFileGivesItASecondNameWithoutTouchingIt) {
    ASSERT_TRUE(files::write_text(path("save"), "good"));
    ASSERT_TRUE(files::write_text(path("save.bak"), "older"));
    ASSERT_TRUE(files::keep_as(path("save"), path("save.bak")));
    // Equal stamps show that the kept name now stands for the very state of save, and that the
    // older backup has been replaced.
    EXPECT_EQ(files::stamp(path("save.bak")), files::stamp(path("save")));
    EXPECT_TRUE(files::keep_as(path("save"), path("save.bak"))) << "already kept";
    // A new file in its place leaves the kept one as it was.
    ASSERT_TRUE(files::write_text(path("save"), "newer"));
    // This holds because write_text renames a new file over save; writing into the existing file
    // could change what both names show.
    EXPECT_EQ(files::read_text(path("save.bak")), "good");
    EXPECT_NE(files::stamp(path("save.bak")), files::stamp(path("save")));

    // Unlike move_aside, this leaves the original where it was and adds a second name in the
    // broken-file pattern.
    const auto aside = files::keep_aside(path("save"));
    ASSERT_TRUE(aside);
    EXPECT_TRUE(is_broken_name(*aside, path("save"))) << *aside;
    EXPECT_EQ(files::read_text(*aside), "newer");
    EXPECT_EQ(files::read_text(path("save")), "newer");
    // The three are save, save.bak and the copy set aside.
    EXPECT_EQ(entries(dir_), 3u) << "no temporary name left";
    Capture capture;
    EXPECT_FALSE(files::keep_as(path("missing"), path("x")));
    EXPECT_TRUE(capture.contains(Level::warning, path("missing")));
}

TEST_F(Files, OnlyTheTemporaryFilesOfProcessesThatAreGoneAreRemoved) {
    const std::string own = temp_of(path("save"));
    // The number lies above the largest process id Linux hands out, so no live process can own
    // this file.
    const std::string gone = path("save.tmp-999999999");
    const std::string running = path("save.bak.tmp-1");  // init never ends
    for (const std::string& file : {path("save"), own, gone, running, path("notes.tmp-x")})
        ASSERT_TRUE(files::write_text(file, "x"));
    // The two are own and gone. A leftover with this process's own id counts as stale although the
    // process is running, so the cleanup must not run while one of its writes is under way.
    // notes.tmp-x has no process id after the mark and is left alone.
    EXPECT_EQ(files::remove_stale_temporaries(dir_), 2);
    EXPECT_FALSE(files::exists(own));
    EXPECT_FALSE(files::exists(gone));
    EXPECT_TRUE(files::exists(running));
    EXPECT_TRUE(files::exists(path("notes.tmp-x")));
    EXPECT_TRUE(files::exists(path("save")));
}

}  // namespace
