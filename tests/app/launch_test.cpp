// The executable's command line and start-up checks, run as a player would run them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/command_line.h"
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

TEST(CommandLine, ParsesTheOptionsAndRejectsWhatItDoesNotKnow) {
    auto ok = parse_command_line({"--headless", "--frames", "600", "--seed", "7", "--scene", "1"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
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

TEST(Launch, EnteringTheGameWritesANewSaveThatTheNextStartLoads) {
    TempFolder folder("xuanming-enter");
    const std::string env = "XUANMING_DATA_DIR=" + folder.path();
    auto first = run_binary(env, "--headless --enter --frames 240");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    EXPECT_NE(first.output.find("新存档已创建"), std::string::npos) << first.output;
    std::ifstream file(folder.file("playerSave.json"));
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("\"新存档\": true"), std::string::npos);

    auto second = run_binary(env, "--headless --enter --frames 240");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_EQ(second.output.find("新存档已创建"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("存档已加载"), std::string::npos) << second.output;
}

}  // namespace
