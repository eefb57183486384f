#pragma once
// Sound output: one looping music channel and one effect channel whose one-shots
// overlap, each with a volume in 0..1. The SDL backend mixes into an SDL audio device; the
// headless one records what was asked for, so tests can assert on sounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClipSource;

// 16-bit PCM, interleaved when stereo. A clip of the sound library holds no samples: its
// `source` makes or reads them when the clip is first played.
struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::shared_ptr<const ClipSource> source;
    float length_seconds() const {
        return samples.empty() ? 0.0f
                               : static_cast<float>(samples.size()) /
                                     static_cast<float>(sample_rate * channels);
    }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Where the samples of a library clip come from: made on first use and kept on disk, so a
// second start reads them instead of making them again. Safe to call from any thread.
class ClipSource {
  public:
    virtual ~ClipSource() = default;
    // The clip with its samples, made or read now (blocking); the caller keeps it as long as
    // it needs it. nullptr when the clip cannot be made (logged once).
    virtual ClipRef samples() const = 0;
    // A WAV file of the clip to stream from, made now when missing (blocking); "" when none
    // can be written (samples() still works) or the clip cannot be made.
    virtual std::string file() const = 0;
    // True when neither would have to make the clip now (it is kept in the cache).
    virtual bool kept() const { return true; }
};

class Audio {
  public:
    virtual ~Audio() = default;
    // The audio of the running App (a recorder without one).
    static Audio& current();

    virtual void play_music(const ClipRef& clip, bool loop = true) = 0;
    virtual void stop_music() = 0;
    // Plays a one-shot at the effect channel's volume times `volume_scale` (0..1).
    virtual void play_effect(const ClipRef& clip, float volume_scale = 1) = 0;
    virtual void set_music_volume(float volume) = 0;
    virtual void set_effect_volume(float volume) = 0;
    virtual float music_volume() const = 0;
    virtual float effect_volume() const = 0;
    // The window was minimised (true) or restored.
    virtual void set_paused(bool paused) = 0;
};

// Plays nothing; remembers every request.
class RecordingAudio : public Audio {
  public:
    void play_music(const ClipRef& clip, bool loop = true) override;
    void stop_music() override;
    void play_effect(const ClipRef& clip, float volume_scale = 1) override;
    void set_music_volume(float v) override { music_volume_ = v; }
    void set_effect_volume(float v) override { effect_volume_ = v; }
    float music_volume() const override { return music_volume_; }
    float effect_volume() const override { return effect_volume_; }
    void set_paused(bool paused) override { paused_ = paused; }

    // Name of the clip on the music channel ("" when silent).
    const std::string& music() const { return music_; }
    bool music_looping() const { return music_loop_; }
    bool paused() const { return paused_; }
    // Names of every effect played, in order, and the volume scale of each.
    const std::vector<std::string>& effects() const { return effects_; }
    const std::vector<float>& effect_scales() const { return effect_scales_; }
    void clear_effects() {
        effects_.clear();
        effect_scales_.clear();
    }

  private:
    std::string music_;
    bool music_loop_ = false;
    bool paused_ = false;
    float music_volume_ = 1, effect_volume_ = 1;
    std::vector<std::string> effects_;
    std::vector<float> effect_scales_;
};

}  // namespace engine
