// A seed plus recorded input replays exactly: a session on the storage screen is recorded
// through the real input path and played again in a fresh data folder, and both end in
// the same player state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/button_presser.h"
#include "app/scenes.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/input_recording.h"
#include "engine/random.h"
#include "player/save_system.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

// Plays 400 frames from the title with the demo save; returns the saved state at the end.
std::string play(const TempFolder& folder, engine::InputRecording* record,
                 const engine::InputRecording* replay) {
    std::filesystem::copy_file(fixtures_folder() + "/saves/storage_demo.json",
                               folder.file("playerSave.json"));
    存档系统::设置存档路径(folder.file("playerSave.json"));
    engine::random::seed(11);
    std::string state;
    {
        engine::App app;
        register_scenes(app);
        app.scenes().load_now(0);
        if (record) {
            app.input().record_into(record);
            app.kept_root().add_child<ButtonPresser>(
                std::vector<std::string>{"进入游戏", "储物袋按钮", "整理按钮"});
        }
        if (replay) app.input().replay_from(replay);
        for (int frame = 0; frame < 400; ++frame)
            app.step(app.fixed_delta());
        EXPECT_TRUE(存档系统::保存游戏());
        state = engine::files::read_text(folder.file("playerSave.json")).value_or("");
    }
    return state;
}

TEST(Replay, ARecordedSessionPlaysOutTheSameInAFreshFolder) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    const std::string before_path = 存档系统::存档路径();
    TempFolder first("xuanming-record"), second("xuanming-replay"), third("xuanming-idle");

    engine::InputRecording recording;
    const std::string recorded = play(first, &recording, nullptr);
    ASSERT_GT(recording.size(), 0u);
    const std::string replayed = play(second, nullptr, &recording);
    const std::string idle = play(third, nullptr, nullptr);
    存档系统::设置存档路径(before_path);

    ASSERT_FALSE(recorded.empty());
    EXPECT_NE(recorded, idle) << "the session must have changed something (the sort)";
    EXPECT_EQ(replayed, recorded);
}

}  // namespace
