#pragma once
// Sound through SDL_mixer: mixer channel 0 is the looping music channel, the others
// carry effects, so one-shots overlap. Without a sound device it runs on SDL's dummy
// driver and the game goes on silently.
#include <map>

#include "engine/audio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public Audio {
  public:
    // `silent`: use the dummy driver from the start (offscreen screenshots).
    explicit SdlAudio(bool silent);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play_music(const ClipRef& clip, bool loop = true) override;
    void stop_music() override;
    void play_effect(const ClipRef& clip, float volume_scale = 1) override;
    void set_music_volume(float volume) override;
    void set_effect_volume(float volume) override;
    float music_volume() const override { return music_volume_; }
    float effect_volume() const override { return effect_volume_; }
    void set_paused(bool paused) override;

    // False when not even the dummy driver opened: every call is then a no-op.
    bool open() const { return open_; }
    // The driver in use ("pulseaudio", "dummy", …).
    const char* driver() const;
    bool music_playing() const;
    // True while the window is minimised or the app is in the background.
    bool paused() const { return paused_; }
    // Effects sounding right now (they overlap).
    int effects_playing() const;

  private:
    Mix_Chunk* chunk(const ClipRef& clip);
    void apply_effect_volume() const;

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
        Mix_Chunk* chunk;
    };
    QuietAlsa quiet_alsa_;
    std::map<const AudioClip*, Loaded> chunks_;
    float music_volume_ = 1, effect_volume_ = 1;
    bool open_ = false;
    bool paused_ = false;
};

}  // namespace engine
