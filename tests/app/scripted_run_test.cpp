// Runs of the realm map played by script through the game binary, as the bot and the
// screenshots do: --scene 2 on the run-ready save, node presses by name, and the clock.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

struct Outcome {
    int exit_code;
    std::string output;  // stdout and stderr
    std::string log;     // the game's log file
};

Outcome run_in(const TempFolder& folder, const std::string& args) {
    const std::string command = "XUANMING_DATA_DIR=" + folder.path() + " " + game_binary() +
                                " --headless --seed 11 " + args + " 2>&1";
    Outcome out{-1, {}, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(folder.path() + "/xuanming.log");
    out.log.assign(std::istreambuf_iterator<char>(log), {});
    return out;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class ScriptedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(fixtures_folder() + "/saves/run_ready.json",
                                   folder.path() + "/playerSave.json");
    }
    TempFolder folder{"xuanming-scripted-run"};
};

TEST_F(ScriptedRun, NodePressesByNameWalkThePieceOverSixNodes) {
    const auto out = run_in(folder,
                            "--scene 2 --press 竹林 --press 药圃 --press 松径 --press 狐穴 "
                            "--press 灵泉 --press 石亭 --frames 1500");
    ASSERT_EQ(out.exit_code, 0) << out.output;
    for (const char* node : {"竹林", "药圃", "松径", "狐穴", "灵泉", "石亭"})
        EXPECT_EQ(count(out.log, std::string("棋子到达 ") + node), 1) << node << out.log;
    EXPECT_EQ(count(out.log, "幻境时间耗尽"), 0);
}

TEST_F(ScriptedRun, WaitingOutTheClockEndsTheRunFailedOnce) {
    // 350 s of 试炼 at 60 frames a second, and a little more.
    const auto out = run_in(folder, "--scene 2 --frames 21300");
    ASSERT_EQ(out.exit_code, 0) << out.output;
    EXPECT_EQ(count(out.log, "幻境时间耗尽，本次探索失败"), 1) << out.log;
}

// A new player: character creation, the realm panel, a difficulty, and the way in, whose
// first press only warns that no technique is equipped, and whose second shows the entry
// notice.
TEST(ScriptedEntry, FromAFreshDataFolderThePanelPressesReachTheRealm) {
    TempFolder folder("xuanming-fresh-entry");
    const auto out = run_in(folder,
                            "--enter --press 确认按钮 --press 地图面板按钮 --press 青岚山谷 "
                            "--press 试炼按钮 --press 进入幻境按钮 --press 进入幻境按钮 "
                            "--press 入境确认按钮 --frames 480");
    ASSERT_EQ(out.exit_code, 0) << out.output;
    EXPECT_EQ(count(out.log, "幻境开始: 青岚山谷 难度 0"), 1) << out.log;
}

// The example mod's realm, entered from the realm panel past the entry notice: its one
// event stands on the first node (seed 11) and gives the mod's item into the bag.
TEST(ScriptedEntry, TheExampleModsEventGivesItsItemInARun) {
    TempFolder folder("xuanming-mod-run");
    const auto out =
        run_in(folder, "--mods " + tests_folder() +
                           "/../docs/examples/mods --enter --press 确认按钮 "
                           "--press 地图面板按钮 --press 灵犀秘境 --press 试炼按钮 "
                           "--press 进入幻境按钮 --press 进入幻境按钮 "
                           "--press 入境确认按钮 --press 灵犀泉眼 --press 以法力引露 --frames 900");
    ASSERT_EQ(out.exit_code, 0) << out.output;
    EXPECT_EQ(count(out.log, "幻境开始: 灵犀秘境 难度 0"), 1) << out.log;
    EXPECT_EQ(count(out.log, "放置成功灵犀露"), 1) << out.log;
}

}  // namespace
