#include "shell/settings_panel.h"

#include <gtest/gtest.h>

TEST(设置面板, 音量百分比四舍六入五成双) {
    struct 例 {
        float 音量;
        const char* 文本;
    };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even 12
    // and 38.
    for (const 例& e : {例{0.125f, "12%"}, 例{0.375f, "38%"}, 例{0.5f, "50%"}, 例{0.0f, "0%"},
                        例{1.0f, "100%"}, 例{0.994f, "99%"}, 例{0.996f, "100%"}})
        EXPECT_EQ(设置面板逻辑::音量文本(e.音量), e.文本) << e.音量;
}
