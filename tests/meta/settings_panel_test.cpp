#include "meta/settings_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "player/home_panels_fixture.h"
#include "shell/toast.h"

TEST(设置面板, 音量百分比四舍六入五成双) {
    struct 例 {
        float 音量;
        const char* 文本;
    };
    for (const 例& e : {例{0.125f, "12%"}, 例{0.375f, "38%"}, 例{0.5f, "50%"}, 例{0.0f, "0%"},
                        例{1.0f, "100%"}, 例{0.994f, "99%"}, 例{0.996f, "100%"}})
        EXPECT_EQ(设置面板逻辑::音量文本(e.音量), e.文本) << e.音量;
}

namespace {

using 设置面板测试 = 洞府面板测试;

// The save button says whether the progress reached the disk, and closes the panel.
TEST_F(设置面板测试, 保存游戏说明是否存好) {
    进入洞府();
    const auto 提示文本 = [&] {
        std::vector<std::string> 文本;
        for (auto* 框 : 管理器->消息层->find_all_in_children<提醒框逻辑>())
            if (!框->destroy_pending()) 文本.push_back(框->消息());
        return 文本;
    };
    管理器->打开面板("设置面板");
    帧();
    点击("设置面板", "保存按钮");
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_NE(存档内容(), "");
    EXPECT_EQ(提示文本(), std::vector<std::string>{"游戏已保存"});

    存档系统::设置存档路径("/proc/xuanming-nowhere/playerSave.json");
    管理器->打开面板("设置面板");
    帧();
    点击("设置面板", "保存按钮");
    EXPECT_EQ(提示文本().back(), "保存失败，进度未能写入");
}

// The UI scale follows the slider once it is let go (not under the finger), and is kept
// for the next start.
TEST_F(设置面板测试, 界面缩放松手后生效并记住) {
    进入洞府();
    管理器->打开面板("设置面板");
    帧();
    auto& 滑块 = 部件("设置面板", "界面缩放滑块");
    const engine::Rect 条 = 滑块.screen_rect();
    app->input().mouse_press({条.x + 条.w - 1, 条.y + 条.h / 2});  // the right end: 120 %
    帧();
    EXPECT_EQ(文本("设置面板", "界面缩放大小"), "120%");
    EXPECT_EQ(engine::Canvas::ui_scale(), 1.0f) << "nothing moves while the slider is held";
    app->input().mouse_release({条.x + 条.w - 1, 条.y + 条.h / 2});
    帧();
    EXPECT_EQ(engine::Canvas::ui_scale(), 1.2f);
    EXPECT_EQ(设置面板逻辑::已存界面缩放(), 1.2f);
    engine::Canvas::set_ui_scale(1);
}

}  // namespace
