// The executable's command line and start-up checks, run as a player would run them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "engine/files.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

struct Outcome {
    int exit_code;
    std::string output;  // stdout and stderr together
};

Outcome run_binary(const std::string& env, const std::string& args) {
    std::string command = env + " " + game_binary() + " " + args + " 2>&1";
    Outcome out{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.output.append(buffer.data(), n);
    int status = pclose(pipe);
    out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The two streams apart, as a terminal shows them.
struct Streams {
    int exit_code;
    std::string out, err;
};

Streams run_apart(const TempFolder& folder, const std::string& env, const std::string& args) {
    const std::string out = folder.file("stdout.txt"), err = folder.file("stderr.txt");
    const int status =
        std::system((env + " " + game_binary() + " " + args + " >" + out + " 2>" + err).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            engine::files::read_text(out).value_or("?"),
            engine::files::read_text(err).value_or("?")};
}

// Every line of `text` that is not a warning of the game's.
std::vector<std::string> lines_other_than_warnings(const std::string& text) {
    std::vector<std::string> others;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (!line.starts_with("[warning] ")) others.push_back(line);
        start = end + 1;
    }
    return others;
}

TEST(CommandLine, ParsesTheOptionsAndRejectsWhatItDoesNotKnow) {
    auto ok = parse_command_line(
        {"--headless", "--frames", "600", "--seed", "7", "--scene", "1", "--verbose"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_TRUE(ok.options->verbose);
    EXPECT_EQ(ok.options->frames, 600);
    EXPECT_EQ(ok.options->seed, 7u);
    EXPECT_EQ(ok.options->scene, "1");
    const std::vector<std::vector<std::string>> wrong = {{"--bogus"},
                                                         {"--frames"},
                                                         {"--frames", "0"},
                                                         {"--frames", "12x"},
                                                         {"--seed", "-1"},
                                                         {"--screenshot"},
                                                         {"--replay", "r.jsonl", "--enter"}};
    for (const auto& args : wrong)
        EXPECT_FALSE(parse_command_line(args).options) << args[0];
}

TEST(Launch, HelpPrintsUsageAndAnUnknownFlagExitsTwo) {
    auto help = run_binary("", "--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.output.find("usage: xuanming"), std::string::npos);
    auto bad = run_binary("", "--no-such-flag");
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.output.find("unknown option: --no-such-flag"), std::string::npos);
    EXPECT_NE(bad.output.find("usage: xuanming"), std::string::npos);
}

TEST(Launch, AnUnwritableDataFolderStopsTheStartNamingIt) {
    auto out = run_binary("XUANMING_DATA_DIR=/proc/xuanming-nowhere", "--headless --frames 5");
    EXPECT_NE(out.exit_code, 0);
    EXPECT_NE(out.output.find("/proc/xuanming-nowhere"), std::string::npos) << out.output;
}

TEST(Launch, HeadlessRunStepsTheFramesAndExitsCleanly) {
    TempFolder folder("xuanming-launch");
    auto out = run_binary("XUANMING_DATA_DIR=" + folder.path(), "--headless --frames 120 --seed 3");
    EXPECT_EQ(out.exit_code, 0) << out.output;
}

// A player starting the game from a terminal sees only what needs their attention; the
// rest is in the log file, and --verbose (or XUANMING_LOG=info) shows it too.
TEST(Launch, ANormalStartKeepsTheTerminalQuietAndTheLogFileComplete) {
    struct Case {
        const char* args;
        const char* env;
        bool info_in_terminal;
    };
    const Case cases[] = {
        {"--headless --enter --frames 30", "XUANMING_LOG=", false},
        {"--screenshot shot.png --scene 1 --frames 2", "XUANMING_LOG=", false},
        {"--headless --frames 5 --verbose", "", true},
        {"--headless --frames 5", "XUANMING_LOG=info", true},
    };
    for (const Case& c : cases) {
        TempFolder folder("xuanming-quiet");
        const std::string env = "XUANMING_DATA_DIR=" + folder.path() + " " + c.env;
        const Streams run = run_apart(folder, "cd " + folder.path() + " && " + env, c.args);
        EXPECT_EQ(run.exit_code, 0) << c.args << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.args;
        const auto log = engine::files::read_text(folder.file("xuanming.log")).value_or("");
        EXPECT_NE(log.find("[info] "), std::string::npos) << c.args;
        if (c.info_in_terminal)
            EXPECT_NE(run.err.find("[info] "), std::string::npos) << c.args;
        else
            EXPECT_EQ(lines_other_than_warnings(run.err), std::vector<std::string>{}) << c.args;
    }
}

TEST(Launch, EnteringTheGameWritesANewSaveThatTheNextStartLoads) {
    TempFolder folder("xuanming-enter");
    const std::string env = "XUANMING_DATA_DIR=" + folder.path();
    const std::string log_file = folder.file("xuanming.log");
    auto first = run_binary(env, "--headless --enter --frames 240");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const std::string first_log = engine::files::read_text(log_file).value_or("");
    EXPECT_NE(first_log.find("新存档已创建"), std::string::npos) << first_log;
    std::ifstream file(folder.file("playerSave.json"));
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("\"新存档\": true"), std::string::npos);

    auto second = run_binary(env, "--headless --enter --frames 240");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    // The log file is appended to: the second start's lines follow the first's.
    const std::string second_log =
        engine::files::read_text(log_file).value_or("").substr(first_log.size());
    EXPECT_EQ(second_log.find("新存档已创建"), std::string::npos) << second_log;
    EXPECT_NE(second_log.find("存档已加载"), std::string::npos) << second_log;
}

}  // namespace
