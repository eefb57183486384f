#include "shell/self_destruct.h"

#include <gtest/gtest.h>

#include "engine/app.h"

namespace {

// With the default delay the object is gone in the first frame whose accumulated frame
// time reaches 0.4 s, and not a frame earlier.
TEST(延时自动销毁, 累计时间到达延迟的那一帧消失) {
    struct 例 {
        float 帧时长;
        int 消失于第几帧;
    } 表[] = {{0.1f, 4}, {0.2f, 2}, {0.4f, 1}, {0.125f, 4}, {0.0625f, 7}, {0.5f, 1}};
    for (const auto& e : 表) {
        engine::App app;
        app.scene_root().add_child<延时自动销毁脚本>();
        for (int 帧 = 1; 帧 < e.消失于第几帧; ++帧) {
            app.step(e.帧时长);
            ASSERT_EQ(app.scene_root().child_count(), 1u) << e.帧时长 << " s, frame " << 帧;
        }
        app.step(e.帧时长);
        EXPECT_EQ(app.scene_root().child_count(), 0u) << e.帧时长 << " s";
    }
}

TEST(延时自动销毁, 模板可设自己的延迟并带走子物体) {
    engine::App app;
    auto& 特效 = app.scene_root().add_child<延时自动销毁脚本>("飘字", 1.0f);
    特效.add_child<engine::Widget>("字");
    for (int 帧 = 1; 帧 < 8; ++帧)
        app.step(0.125f);
    EXPECT_EQ(app.scene_root().child_count(), 1u);
    app.step(0.125f);
    EXPECT_EQ(app.scene_root().child_count(), 0u);
}

}  // namespace
