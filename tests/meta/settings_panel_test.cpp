#include "meta/settings_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
