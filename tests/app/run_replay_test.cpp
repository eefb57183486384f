// A recorded run replays to the same save: a search and an evacuation played by the game
// binary with scripted taps and recorded, then replayed from the recording in a fresh
// folder from the same save and seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

int run_in(const TempFolder& folder, const std::string& args) {
    std::filesystem::copy_file(fixtures_folder() + "/saves/run_ready.json",
                               folder.file("playerSave.json"));
    const std::string command = "XUANMING_DATA_DIR=" + folder.path() + " " + game_binary() +
                                " --headless --seed 5 --scene 2 " + args + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(RunReplay, ARecordedEvacuationReplaysToTheSameSave) {
    TempFolder recorded("xuanming-run-record"), replayed("xuanming-run-replay");
    const std::string recording = recorded.file("run.jsonl");
    ASSERT_EQ(run_in(recorded,
                     "--press 储物袋 --press 关闭按钮 --press 溪畔 --press 倒计时撤离 "
                     "--press 撤离按钮 --frames 1500 --record " +
                         recording),
              0);
    ASSERT_EQ(run_in(replayed, "--replay " + recording), 0);
    const auto first = engine::files::read_text(recorded.file("playerSave.json"));
    const auto second = engine::files::read_text(replayed.file("playerSave.json"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->find("\"累积成功撤离\": 1"), std::string::npos) << *first;
    EXPECT_EQ(*first, *second);
}

}  // namespace
