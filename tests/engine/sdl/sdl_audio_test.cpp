// The mixer output on SDL's dummy driver: music on its own looping channel, effects that
// overlap, volumes, and silence while the window is minimised.
#include "engine/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio_library.h"
#include "engine/files.h"
#include "engine/log.h"
#include "support/temp_folder.h"

namespace {

engine::ClipRef tone(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>((i / 50) % 2 ? 8000 : -8000);
    return clip;
}

// A steady level, as loud as `tone`, that shows in a mix as itself.
engine::ClipRef level(float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "level";
    clip->samples.assign(static_cast<std::size_t>(seconds * 44100), 8000);
    return clip;
}

// Until every effect has been mixed whole (or five seconds on a machine far too busy).
void wait_for_the_effects(const engine::SdlAudio& audio) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline && audio.effects_playing() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(audio.effects_playing(), 0);
}

// What SDL's disk driver wrote: interleaved 16-bit stereo.
std::vector<std::int16_t> mixed_samples(const std::string& file) {
    const std::string bytes = engine::files::read_text(file).value_or("");
    std::vector<std::int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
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

// SDL's disk driver mixes in real time into a file: what a speaker would have played.
// A library theme is made when played, kept as its cache file and streamed from there,
// scaled by the music volume as a mixer channel would scale it.
TEST(SdlAudioTest, LibraryMusicStreamsFromItsCacheFileAtTheMusicVolume) {
    TempFolder folder("xuanming-stream");
    std::filesystem::create_directories(folder.file("audio"));
    std::ofstream(folder.file("audio/tune.json"))
        << R"({"tempo": 240, "loop": true, "tracks": [{"voice": "bell", "notes": "1 5 3 5"}]})";
    const std::string mixed = folder.file("mixed.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mixed.c_str(), 1);
    engine::AudioLibrary library(folder.file("audio"), folder.file("cache"));
    {
        engine::SdlAudio audio(false);
        ASSERT_STREQ(audio.driver(), "disk");
        audio.set_music_volume(0.5f);
        audio.play_music(library.clip("tune"));
        EXPECT_TRUE(audio.music_playing());
        // Half a second of music after the silence while it was made (longer on a busy
        // machine).
        auto music_mixed = [&] {
            const std::string bytes = engine::files::read_text(mixed).value_or("");
            const std::size_t first = bytes.find_first_not_of('\0');
            return first != std::string::npos && bytes.size() - first >= 44100 * 4 / 2;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && !music_mixed())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(audio.music_playing());
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    EXPECT_FALSE(library.clip("tune")->source->file().empty());
    const engine::ClipRef tune = library.clip("tune")->source->samples();
    ASSERT_NE(tune, nullptr);
    const std::vector<std::int16_t> out = mixed_samples(mixed);
    // The music starts where the first sound is; silence before it while it was made.
    std::size_t at = 0, from = 0;
    while (at < out.size() && out[at] == 0)
        at += 2;
    while (from < tune->samples.size() && tune->samples[from] * 64 / 128 == 0)
        ++from;
    ASSERT_LT(at + 2 * 8192, out.size()) << "not enough was mixed";
    for (std::size_t i = 0; i < 8192; ++i) {
        const int expected = tune->samples[from + i] * 64 / 128;
        ASSERT_EQ(out[at + 2 * i], expected) << "frame " << i;
        ASSERT_EQ(out[at + 2 * i + 1], expected) << "frame " << i;
    }
}

// An effect sounds once, whole, in both ears at the effect volume (sample × level / 128),
// and two at once add up.
TEST(SdlAudioTest, EffectsAreMixedOnceAtTheirVolume) {
    TempFolder folder("xuanming-effects");
    const std::string mixed = folder.file("mixed.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mixed.c_str(), 1);
    {
        engine::SdlAudio audio(false);
        ASSERT_STREQ(audio.driver(), "disk");
        audio.set_effect_volume(0.5f);
        audio.play_effect(level(0.25f));
        audio.play_effect(level(0.25f), 0.5f);
        wait_for_the_effects(audio);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<std::int16_t> out = mixed_samples(mixed);
    // 4000 and 2000 in both ears, 6000 where they overlap (SDL's conversion to stereo may
    // round a sample by one on the way): the whole of each, once.
    const double frames = 0.25 * 44100;
    double sum = 0;
    for (std::int16_t v : out) {
        sum += v;
        if (v != 0 && std::abs(v - 2000) > 2 && std::abs(v - 4000) > 2 && std::abs(v - 6000) > 2)
            ADD_FAILURE() << "a sample of " << v;
    }
    EXPECT_NEAR(sum, 2 * frames * 6000, 2 * frames * 2);
}

// The sound device opens on a thread of its own. One that is slow to open holds up
// nothing: the audio is made at once, an effect played meanwhile waits and sounds whole
// once the device is open, at the volume set meanwhile.
TEST(SdlAudioTest, ASlowDeviceHoldsUpNothingAndTheFirstSoundWaitsForIt) {
    TempFolder folder("xuanming-slow-device");
    const std::string mixed = folder.file("mixed.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mixed.c_str(), 1);
    std::promise<void> let_open;
    std::shared_future<void> open_allowed = let_open.get_future().share();
    bool opened_after_the_game_went_on = false;
    {
        // Were the audio made only once its device is open, this stand-in would give up.
        engine::SdlAudio audio(false, [&] {
            opened_after_the_game_went_on =
                open_allowed.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        });
        audio.play_effect(level(0.25f));
        audio.set_effect_volume(0.5f);
        EXPECT_EQ(audio.effects_playing(), 1);
        let_open.set_value();
        ASSERT_STREQ(audio.driver(), "disk");
        wait_for_the_effects(audio);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_TRUE(opened_after_the_game_went_on);

    double sum = 0;
    for (std::int16_t v : mixed_samples(mixed)) {
        sum += v;
        if (v != 0 && std::abs(v - 4000) > 2) ADD_FAILURE() << "a sample of " << v;
    }
    EXPECT_NEAR(sum, 2 * (44100 / 4) * 4000.0, 2 * (44100 / 4) * 2.0);
}

// Closed while its device is still opening, the audio waits for the opening and closes
// the device after it; a device that cannot be opened gives one warning, and the game
// plays on the silent driver.
TEST(SdlAudioTest, ClosingDuringTheOpeningWaitsAndAMissingDeviceIsOneWarning) {
    {
        engine::SdlAudio audio(false,
                               [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
        audio.play_music(tone("theme", 1));
        audio.play_effect(tone("click", 1));
        audio.set_paused(true);
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::log::Capture capture;
    {
        engine::SdlAudio audio(false);
        audio.play_effect(tone("click", 1));
        EXPECT_STREQ(audio.driver(), "dummy");
        audio.play_effect(tone("click", 1));
        EXPECT_EQ(audio.effects_playing(), 2);
    }
    unsetenv("SDL_AUDIODRIVER");
    const std::vector<std::string> warnings = capture.texts(engine::log::Level::warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("no sound device (")) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with("): the game goes on without sound")) << warnings[0];
}

// A sound server that takes the connection and never answers keeps the opening waiting
// for ever: closing gives it its patience and then leaves the audio to it, with one
// warning, instead of waiting with it (the window gone and the process stuck).
TEST(SdlAudioTest, ClosingLeavesADeviceThatNeverOpensBehindWithOneWarning) {
    engine::log::Capture capture;
    auto audio = std::make_unique<engine::SdlAudio>(false, [] {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    });
    audio->play_music(tone("theme", 1));
    audio->play_effect(tone("click", 1));
    const auto started = std::chrono::steady_clock::now();
    engine::SdlAudio::close(std::move(audio), std::chrono::milliseconds(50));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_LT(waited, std::chrono::seconds(10));  // anything but for ever, on a busy machine
    EXPECT_EQ(capture.texts(engine::log::Level::warning),
              std::vector<std::string>{
                  "the sound device did not open in 50 ms: the game leaves without closing it"});
}

}  // namespace
