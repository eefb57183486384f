#pragma once
// Sound through an SDL audio device and a small mixer of our own: music is streamed into
// each buffer (from the clip's cache file, or from memory), so a theme never sits in memory
// whole; sixteen channels carry effects, so one-shots overlap. Without a sound device it
// runs on SDL's dummy driver and the game goes on silently.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio.h"

namespace engine {

class SdlAudio : public Audio {
  public:
    // `silent`: use the dummy driver from the start (offscreen screenshots), unless
    // SDL_AUDIODRIVER names a driver. Otherwise the sound device is found and opened on a
    // thread of its own, so a slow or missing one holds up nothing: what is asked of it
    // meanwhile waits for it (effects and music start as it opens). `before_opening` runs
    // on that thread first (a test's slow device).
    explicit SdlAudio(bool silent, std::function<void()> before_opening = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    // Closes `audio` once its device is open. A sound server that took the connection and
    // never answers keeps the opening, and so the closing, waiting for ever: after
    // `patience` the audio is left to its opening thread untouched (SDL's sound is not
    // shut down either), with one warning, so the game can still leave.
    static void close(std::unique_ptr<SdlAudio> audio, std::chrono::milliseconds patience);

    void play_music(const ClipRef& clip, bool loop = true) override;
    void stop_music() override;
    void play_effect(const ClipRef& clip, float volume_scale = 1) override;
    void set_music_volume(float volume) override;
    void set_effect_volume(float volume) override;
    float music_volume() const override { return music_volume_; }
    float effect_volume() const override { return effect_volume_; }
    void set_paused(bool paused) override;
    // Makes the shipped effects the cache lacks on a thread of its own (after the first
    // frame), so the first play of each reads it instead of synthesising it then. Nothing
    // where nobody hears (the dummy driver).
    void make_effects_ahead();

    // False when not even the dummy driver opened: every call is then a no-op. Waits for
    // the device to be opened, as does driver().
    bool open() const;
    // The driver in use ("pulseaudio", "dummy", …).
    const char* driver() const;
    // True from play_music until the music ends or is stopped (also while its samples are
    // still being made).
    bool music_playing() const;
    // True while the window is minimised or the app is in the background.
    bool paused() const { return paused_; }
    // Effects sounding right now (they overlap).
    int effects_playing() const;

    // The music being played: read by the mixer's thread, which takes `mutex` first.
    class MusicStream;

  private:
    // An effect in the device's format.
    using Sound = std::shared_ptr<const std::vector<std::uint8_t>>;
    struct Channel {
        Sound sound;  // nothing when free
        std::size_t at = 0;
        int level = 128;            // 0..128
        std::uint64_t started = 0;  // the oldest gives way
    };

    void open_sound(const std::function<void()>& before_opening);  // on the opening thread
    bool open_device(const char* driver);                          // the driver and its device
    bool open_mixer(bool dummy);  // the device of the driver started
    bool start_silent();          // the dummy driver, its device not opened yet
    bool device_ready();          // opens the dummy driver's device on first use
    // Holds the opening's lock while the device is still being opened (what is asked then
    // is left for the opening thread); empty once it is open, or known to be missing.
    std::unique_lock<std::mutex> lock_while_opening() const;
    void wait_until_open() const;
    Sound sound(const ClipRef& clip);
    void apply_effect_volume();
    void start_music(std::unique_ptr<MusicStream> stream, bool loop, std::uint64_t request);
    static void mix(void* self, std::uint8_t* stream, int bytes);
    void fill_music(std::int16_t* stereo, std::size_t frames);
    void mix_effects(std::uint8_t* stream, std::size_t bytes);

    // Keeps the ALSA library's error printing off the terminal while the mixer lives.
    struct QuietAlsa {
        QuietAlsa();
        ~QuietAlsa();
        QuietAlsa(const QuietAlsa&) = delete;
        QuietAlsa& operator=(const QuietAlsa&) = delete;
        void* library;
    };

    struct Loaded {
        ClipRef clip;  // keeps the key alive
        Sound sound;
    };
    std::unique_ptr<QuietAlsa> quiet_alsa_;  // only when ALSA may be tried
    std::map<const AudioClip*, Loaded> sounds_;
    std::uint32_t device_ = 0;
    // The effects, shared with the device's thread under the device's lock.
    std::array<Channel, 16> channels_;
    std::uint64_t effects_started_ = 0;
    bool effects_paused_ = false;
    float music_volume_ = 1, effect_volume_ = 1;
    bool open_ = false;
    bool silent_ = false;  // the dummy driver: nothing can be heard
    bool paused_ = false;

    // Shared with the mixer's thread and the threads that prepare music.
    mutable std::mutex music_mutex_;
    std::unique_ptr<MusicStream> music_;
    bool music_loop_ = false;
    bool music_wanted_ = false;  // asked for and not ended or stopped
    bool music_paused_ = false;
    int music_level_ = 128;            // the mixer's 0..128 volume
    std::uint64_t music_request_ = 0;  // the latest play_music / stop_music
    std::vector<std::future<void>> preparing_;

    // The opening thread sets what is above (the device, the driver's state, the waiting
    // effects into the channels) and then `opened_`, under `opening_mutex_`; nothing else
    // touches SDL's sound before then.
    std::shared_future<void> opening_;
    mutable std::mutex opening_mutex_;
    std::atomic<bool> opened_ = false;
    std::vector<Channel> waiting_effects_;  // played before the device opened
    bool device_wanted_ = false;            // a sound the dummy driver's device must mix
};

}  // namespace engine
