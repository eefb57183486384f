// The recorded play-throughs under tests/replays: each replays its input from its starting
// save and must end in exactly the stored save, so a change of behaviour shows as a
// failing replay. After a change on purpose, record them again:
//
//   XUANMING_RECORD_REPLAYS=1 build/default/tests/xuanming_tests --gtest_filter='录制回放*'
//
// which plays each script below, writes NAME.jsonl (the input) and NAME.save.json (the
// save at the end), and the diff shows what changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/button_presser.h"
#include "app/scenes.h"
#include "data/item_instance.h"
#include "data/item_registry.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/input_recording.h"
#include "engine/random.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "player/save_system.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

// The stage a script plays on: the app and a frame count.
class 舞台 {
  public:
    explicit 舞台(engine::App& app) : app_(app) {}

    void 走(int 帧数) {
        for (int i = 0; i < 帧数; ++i)
            app_.step(app_.fixed_delta());
        已走_ += 帧数;
    }
    int 已走() const { return 已走_; }

    // Taps the buttons in turn as a player would, then lets what they open settle.
    void 按(std::vector<std::string> 按钮) {
        app_.kept_root().add_child<ButtonPresser>(std::move(按钮));
        for (int i = 0; i < 600 && app_.kept_root().find_in_children<ButtonPresser>(); ++i)
            走(1);
        走(30);
    }

    // Drags an item of the storage screen's warehouse page onto a backpack cell.
    void 拖到背包(const std::string& 物品名, int 行, int 列) {
        容器面板逻辑* 面板 = 储物面板();
        ASSERT_NE(面板, nullptr) << "the storage screen is not open";
        const engine::Vec2 起 = 图标中心(*面板, 物品名);
        const engine::Vec2 止 = 面板->玩家背包->格子控件(行, 列)->screen_rect().center();
        app_.input().mouse_press(起);
        走(2);
        for (int 步 = 1; 步 <= 10; ++步) {
            app_.input().mouse_move(起 + (止 - 起) * (static_cast<float>(步) / 10.0f));
            走(2);
        }
        app_.input().mouse_release(止);
        走(10);
    }

    // Two taps on an item of the warehouse page within the double-tap second.
    void 双击(const std::string& 物品名) {
        容器面板逻辑* 面板 = 储物面板();
        ASSERT_NE(面板, nullptr) << "the storage screen is not open";
        const engine::Vec2 点 = 图标中心(*面板, 物品名);
        for (int 次 = 0; 次 < 2; ++次) {
            app_.input().tap(点);
            走(6);
        }
        走(10);
    }

  private:
    容器面板逻辑* 储物面板() { return app_.scene_root().find_in_children<容器面板逻辑>(false); }
    engine::Vec2 图标中心(const 容器面板逻辑& 面板, const std::string& 物品名) {
        for (物品逻辑* 图 : 面板.当前容器->物品图标组)
            if (图->wp && 图->wp->数据->物品名 == 物品名) return 图->screen_rect().center();
        ADD_FAILURE() << 物品名 << " is not on the page";
        return {};
    }

    engine::App& app_;
    int 已走_ = 0;
};

struct 回放 {
    const char* 名称;      // tests/replays/<名称>.jsonl and <名称>.save.json
    const char* 起始存档;  // under tests/fixtures/saves
    std::uint64_t 种子;
    int 帧数;                         // frames in all, the script's included
    std::function<void(舞台&)> 剧本;  // what the player does, for recording
};

void PrintTo(const 回放& 例, std::ostream* 输出) {
    *输出 << 例.名称;
}

const std::vector<回放>& 全部回放() {
    static const std::vector<回放> 表{
        {"storage_drag_sort", "storage_demo.json", 11, 600,
         [](舞台& 台) {
             台.按({"进入游戏", "储物袋按钮"});
             台.拖到背包("回春丹", 1, 0);
             台.按({"整理按钮"});
         }},
        {"storage_double_tap", "storage_demo.json", 5, 400,
         [](舞台& 台) {
             台.按({"进入游戏", "储物袋按钮"});
             台.双击("镇魂钟");
             台.双击("灵草");
         }},
    };
    return 表;
}

std::string 回放文件(const 回放& 例, const char* 后缀) {
    return tests_folder() + "/replays/" + 例.名称 + 后缀;
}

// Plays from the title on a copy of the starting save: the script while recording into
// 录制, else the recorded input. Returns the save at the end.
std::string 演出(const 回放& 例, engine::InputRecording* 录制, const engine::InputRecording* 重放) {
    TempFolder 文件夹("xuanming-replay");
    std::filesystem::copy_file(fixtures_folder() + "/saves/" + 例.起始存档,
                               文件夹.file("playerSave.json"));
    const std::string 原路径 = 存档系统::存档路径();
    存档系统::设置存档路径(文件夹.file("playerSave.json"));
    engine::random::seed(例.种子);
    std::string 存档;
    {
        engine::App app;
        register_scenes(app);
        app.scenes().load_now(0);
        舞台 台(app);
        if (录制) {
            app.input().record_into(录制);
            例.剧本(台);
        }
        if (重放) app.input().replay_from(重放);
        台.走(例.帧数 - 台.已走());
        EXPECT_TRUE(存档系统::保存游戏());
        存档 = engine::files::read_text(文件夹.file("playerSave.json")).value_or("");
    }
    存档系统::设置存档路径(原路径);
    return 存档;
}

class 录制回放 : public ::testing::TestWithParam<回放> {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(物品数据管理器::实例().初始化().empty()); }
};

TEST_P(录制回放, 回放的结果与存下的存档一致) {
    const 回放& 例 = GetParam();
    if (std::getenv("XUANMING_RECORD_REPLAYS")) {
        engine::InputRecording 录制;
        const std::string 存档 = 演出(例, &录制, nullptr);
        ASSERT_LE(录制.last_frame(), 例.帧数) << "the script outran the replay's frames";
        ASSERT_TRUE(录制.save(回放文件(例, ".jsonl")));
        ASSERT_TRUE(engine::files::write_text(回放文件(例, ".save.json"), 存档));
    }
    std::string 错误;
    const auto 输入 = engine::InputRecording::load(回放文件(例, ".jsonl"), 错误);
    ASSERT_TRUE(输入) << 错误;
    const auto 期望 = engine::files::read_text(回放文件(例, ".save.json"));
    ASSERT_TRUE(期望) << 回放文件(例, ".save.json");
    const auto 起始 = engine::files::read_text(fixtures_folder() + "/saves/" + 例.起始存档);
    EXPECT_NE(期望, 起始) << "the play-through must change the save";
    EXPECT_EQ(演出(例, nullptr, &*输入), *期望)
        << "the play-through ends differently; if that is meant, record it again";
}

INSTANTIATE_TEST_SUITE_P(回放, 录制回放, ::testing::ValuesIn(全部回放()),
                         [](const auto& info) { return std::string(info.param.名称); });

}  // namespace
