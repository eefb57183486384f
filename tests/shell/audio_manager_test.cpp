/*
 * Drives the audio manager on a headless app whose audio side records what it is told, so the
 * tests can set the manager's own volumes beside what reached the channels. Each test begins with
 * no settings file; 启动 builds settings, app and manager in that order, and a second call within a
 * test stands for the next launch. The manager registers itself as the one instance and gives that
 * up when destroyed, so the order of teardown matters.
 */
#include "shell/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/paths.h"
#include "engine/stored_settings.h"
#include "shell/scene_music.h"

namespace {

engine::ClipRef 片段(const std::string& 名) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = 名;
    clip->samples = {1000, -1000, 2000};
    return clip;
}

class 音频管理器测试 : public ::testing::Test {
  protected:
    void SetUp() override {
        文件 = engine::paths::join(
            engine::paths::persistent_data(),
            std::string("audio-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        engine::files::remove(文件);
        启动();
    }

    // A fresh process: a new App and settings read back from the file.
    void 启动() {
        // The old app goes first: its manager was given the raw settings pointer replaced below,
        // and while it stays registered a new manager would destroy itself as the second.
        app.reset();
        设置 = std::make_unique<engine::StoredSettings>(文件);
        auto backend = std::make_unique<engine::HeadlessBackend>();
        // Taken before the move below, which leaves backend null.
        录音 = &backend->recorder();
        app = std::make_unique<engine::App>(std::move(backend));
        管理器 = &app->scene_root().add_child<音频管理器>(设置.get());
    }

    std::string 文件;
    std::unique_ptr<engine::StoredSettings> 设置;
    std::unique_ptr<engine::App> app;
    engine::RecordingAudio* 录音 = nullptr;
    音频管理器* 管理器 = nullptr;
};

TEST_F(音频管理器测试, 没有存储时音乐一半音效满音量并随场景保留) {
    EXPECT_EQ(音频管理器::实例(), 管理器);
    EXPECT_FLOAT_EQ(管理器->音乐音量, 0.5f);
    EXPECT_FLOAT_EQ(管理器->音效音量, 1.0f);
    EXPECT_FLOAT_EQ(录音->music_volume(), 0.5f);
    EXPECT_FLOAT_EQ(录音->effect_volume(), 1.0f);
    EXPECT_EQ(管理器->parent(), &app->kept_root());
}

TEST_F(音频管理器测试, 改一个音量同时存下两个并在下次启动读回) {
    // 1.7 becomes 1.0, and the untouched effect volume is written along with it.
    管理器->设置音乐音量(1.7f);  // clamped
    EXPECT_FLOAT_EQ(设置->get_float("音乐音量"), 1.0f);
    EXPECT_FLOAT_EQ(设置->get_float("音效音量"), 1.0f);
    管理器->设置音效音量(0.25f);
    EXPECT_FLOAT_EQ(录音->effect_volume(), 1.0f) << "the effect channel keeps its own volume";

    启动();
    EXPECT_FLOAT_EQ(管理器->音乐音量, 1.0f);
    EXPECT_FLOAT_EQ(管理器->音效音量, 0.25f);
    EXPECT_FLOAT_EQ(录音->music_volume(), 1.0f);
    EXPECT_FLOAT_EQ(录音->effect_volume(), 0.25f);
}

TEST_F(音频管理器测试, 播放音乐的音量只到下次更改且不存储) {
    管理器->播放音乐(nullptr, 0.9f);
    EXPECT_FLOAT_EQ(管理器->音乐音量, 0.5f) << "no clip changes nothing";
    EXPECT_EQ(录音->music(), "");

    管理器->播放音乐(片段("斗法"), 0.3f);
    EXPECT_EQ(录音->music(), "斗法");
    EXPECT_TRUE(录音->music_looping());
    EXPECT_FLOAT_EQ(录音->music_volume(), 0.3f);
    EXPECT_FALSE(设置->has("音乐音量"));

    // A negative volume keeps the current one, here the 0.3 of the call before.
    管理器->播放音乐(片段("洞府"), -1);
    EXPECT_EQ(录音->music(), "洞府");
    EXPECT_FLOAT_EQ(录音->music_volume(), 0.3f);
    管理器->停止音乐();
    EXPECT_EQ(录音->music(), "");
}

TEST_F(音频管理器测试, 音效可叠放且无片段时无声) {
    管理器->播放音效(nullptr);
    管理器->播放音效(片段("卖出"));
    管理器->播放音效(片段("卖出"), 0.5f);
    EXPECT_EQ(录音->effects(), (std::vector<std::string>{"卖出", "卖出"}));
    EXPECT_EQ(录音->effect_scales(), (std::vector<float>{1.0f, 0.5f})) << "default: 音效音量";
}

TEST_F(音频管理器测试, 第二个管理器自行销毁) {
    auto& 第二个 = app->scene_root().add_child<音频管理器>(设置.get());
    // Only marked so far: the step below destroys the object, and the reference dangles from then
    // on.
    EXPECT_TRUE(第二个.destroy_pending());
    app->step(0.1f);
    EXPECT_EQ(音频管理器::实例(), 管理器);
    app.reset();
    EXPECT_EQ(音频管理器::实例(), nullptr);
}

TEST_F(音频管理器测试, 脱离后丢弃的管理器不留注册) {
    // detach hands over ownership, so reset destroys the manager at once, with no frame step to
    // clear the registration.
    管理器->detach().reset();
    EXPECT_EQ(音频管理器::实例(), nullptr);
}

TEST_F(音频管理器测试, 场景音乐从列表中选一首并沿用当前音量) {
    管理器->设置音乐音量(0.7f);
    app->scene_root().add_child<播放背景音乐>(
        std::vector<engine::ClipRef>{片段("洞府一"), 片段("洞府二")});
    EXPECT_TRUE(录音->music() == "洞府一" || 录音->music() == "洞府二") << 录音->music();
    EXPECT_FLOAT_EQ(录音->music_volume(), 0.7f);
}

}  // namespace
