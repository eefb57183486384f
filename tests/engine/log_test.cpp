#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "support/temp_folder.h"

namespace {

using engine::log::Capture;
using engine::log::Level;

TEST(LogCapture, NestedCapturesEachSeeEveryLineWrittenWhileTheyLive) {
    Capture outer;
    engine::log::info("before");
    {
        Capture inner;
        engine::log::warning("未处理的属性变更: 气血");
        engine::log::error("broken");
        EXPECT_EQ(inner.lines().size(), 2u);
        EXPECT_TRUE(inner.contains(Level::warning, "未处理的属性变更: 气血"));
        EXPECT_FALSE(inner.contains("before"));
    }
    engine::log::info("after");

    // The filter by level keeps the order of writing. The outer capture went on collecting while
    // the inner one lived.
    EXPECT_EQ(outer.texts(Level::info), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(outer.texts(Level::warning), (std::vector<std::string>{"未处理的属性变更: 气血"}));
    EXPECT_TRUE(outer.contains(Level::error, "broken"));
    // Level and text must match in the same line: broken was logged, but as an error.
    EXPECT_FALSE(outer.contains(Level::info, "broken"));
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
}

TEST(LogCapture, LinesFromOtherThreadsArriveWhole) {
    constexpr int threads = 4, lines_each = 500;
    Capture capture;
    std::vector<std::thread> workers;
    // t is captured by value, because the loop goes on changing it while the workers run.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < lines_each; ++i)
                engine::log::info("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    // All workers must be done before the lines are counted; 4 threads with 500 lines each make
    // 2000.
    for (std::thread& worker : workers)
        worker.join();

    ASSERT_EQ(capture.lines().size(), std::size_t(threads * lines_each));
    for (int t = 0; t < threads; ++t)
        EXPECT_TRUE(capture.contains("thread " + std::to_string(t) + " line 499"));
}

class LogFile : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so logging has let go of the file by the time folder_
    // goes away.
    void TearDown() override { engine::log::set_file(""); }
    TempFolder folder_{"xuanming-log"};
    // Refers into folder_ and so must be declared after it, as members are initialised in the
    // order of declaration.
    const std::string& dir_ = folder_.path();
};

TEST_F(LogFile, AppendsPrefixedLinesIntoANewFolderUntilStopped) {
    // Neither of the two folders exists yet; set_file has to create them.
    const std::string file = dir_ + "/state/xuanming/xuanming.log";
    engine::log::set_file(file);
    engine::log::info("第一行");
    engine::log::set_file(file);  // a new start appends
    engine::log::warning("second");
    engine::log::set_file("");
    engine::log::error("not in the file");

    EXPECT_EQ(engine::files::read_text(file), "[info] 第一行\n[warning] second\n");
}

TEST_F(LogFile, AnUnopenableFileIsReportedAndLoggingGoesOn) {
    // A plain file stands where a folder would be needed, so the log file below it can be neither
    // created nor opened.
    const std::string blocker = dir_ + "/plain";
    ASSERT_TRUE(engine::files::write_text(blocker, "x"));
    // Must exist before set_file, which is the call that gives the warning.
    Capture capture;
    engine::log::set_file(blocker + "/xuanming.log");
    engine::log::info("still logged");
    EXPECT_TRUE(capture.contains(Level::warning, blocker + "/xuanming.log"));
    EXPECT_TRUE(capture.contains(Level::info, "still logged"));
}

// A text from outside (a name read from the save) can neither forge a line of its own nor
// send the terminal a control sequence.
TEST_F(LogFile, ControlCharactersAreWrittenEscapedAndABreakContinuesTheLine) {
    const std::string file = dir_ + "/xuanming.log";
    engine::log::set_file(file);
    const std::pair<std::string, std::string> cases[]{
        {"名字\n[error] 伪造的一行", "[info] 名字\n    [error] 伪造的一行\n"},
        {"\x1b[2J\x07\r\x7f", "[info] \\x1B[2J\\x07\\x0D\\x7F\n"},
        {"\xc2\x9b"
         "31m C1, \t tab and 中文 stay",
         "[info] \\x9B31m C1, \t tab and 中文 stay\n"},
    };
    std::string expected;
    engine::log::Capture capture;
    for (const auto& [text, line] : cases) {
        engine::log::info(text);
        expected += line;
    }
    EXPECT_EQ(engine::files::read_text(file), expected);
    EXPECT_EQ(capture.lines().front().text, cases[0].first);  // captures keep the text
}

TEST_F(LogFile, AFullFileBecomesTheOlderGenerationAndNoneGrowsPastFourMegabytes) {
    const std::string file = dir_ + "/xuanming.log";
    const std::string line(1023, 'x');  // 1 KB with its line break, 1,031 with "[info] "
    ASSERT_TRUE(engine::files::write_text(file + ".2", "oldest"));
    ASSERT_TRUE(engine::files::write_text(file + ".1", "older"));
    engine::log::set_file(file);
    for (int i = 0; i < 3 * 4096; ++i)
        engine::log::info(line);
    engine::log::set_file("");
    for (const std::string& f : {file, file + ".1", file + ".2"}) {
        ASSERT_TRUE(std::filesystem::exists(f)) << f;
        EXPECT_LE(std::filesystem::file_size(f), 4u * 1024 * 1024) << f;
    }
    EXPECT_FALSE(std::filesystem::exists(file + ".3"));
    EXPECT_NE(engine::files::read_text(file + ".2"), "oldest");
    EXPECT_TRUE(engine::files::read_text(file)->starts_with("[info] xxx"));
}

}  // namespace
