// The mixer output on SDL's dummy driver: music on its own looping channel, effects that
// overlap, volumes, and silence while the window is minimised.
#include "engine/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

engine::ClipRef tone(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>((i / 50) % 2 ? 8000 : -8000);
    return clip;
}

TEST(SdlAudioTest, MusicLoopsAloneAndEffectsOverlap) {
    engine::SdlAudio audio(/*silent=*/true);
    ASSERT_TRUE(audio.open());
    EXPECT_STREQ(audio.driver(), "dummy");

    audio.play_music(tone("theme", 0.2f));
    EXPECT_TRUE(audio.music_playing());
    const auto click = tone("click", 2.0f);
    for (int i = 0; i < 3; ++i)
        audio.play_effect(click);
    EXPECT_EQ(audio.effects_playing(), 3);
    // More effects than channels: the oldest give way, nothing fails.
    for (int i = 0; i < 40; ++i)
        audio.play_effect(click);
    EXPECT_EQ(audio.effects_playing(), 16);
    EXPECT_TRUE(audio.music_playing());

    audio.stop_music();
    EXPECT_FALSE(audio.music_playing());
    audio.play_effect(nullptr);
    audio.play_music(nullptr);
    EXPECT_FALSE(audio.music_playing());
}

TEST(SdlAudioTest, VolumesClampAndMinimisedWindowsStaySilent) {
    engine::SdlAudio audio(true);
    audio.set_music_volume(1.5f);
    audio.set_effect_volume(-2);
    EXPECT_EQ(audio.music_volume(), 1.0f);
    EXPECT_EQ(audio.effect_volume(), 0.0f);

    audio.set_paused(true);
    audio.play_effect(tone("click", 1));
    EXPECT_EQ(audio.effects_playing(), 0);
    audio.play_music(tone("theme", 1));  // starts with the window, held until it returns
    audio.set_paused(false);
    EXPECT_TRUE(audio.music_playing());
    audio.play_effect(tone("click", 1));
    EXPECT_EQ(audio.effects_playing(), 1);
}

}  // namespace
