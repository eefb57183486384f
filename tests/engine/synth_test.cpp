// Clips synthesised from their descriptions: in tune, as long as written, loud as asked,
// the same on every start, and a clear complaint naming the field at fault.
#include "engine/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random.h"

namespace {

using engine::synthesise_clip;

// At tempo 60 a beat lasts one second, and in key A4 the note "1" is 440 Hz. The extra fields must
// bring their own trailing comma, and the track argument may hold several track objects separated
// by commas.
std::string one_track(const std::string& track, const std::string& extra = "") {
    return R"({"tempo": 60, "key": "A4", )" + extra + R"("tracks": [)" + track + "]}";
}

// The fundamental: the shortest lag whose normalised autocorrelation is nearly the best.
float measured_frequency(const engine::AudioClip& clip, std::size_t from, std::size_t window) {
    // Lags of 20 to 1999 samples cover about 2205 Hz down to 22 Hz. The clip must hold at least
    // from + window + 1999 samples, since each sample is compared with one up to 1999 later.
    std::vector<double> score(2000, 0.0);
    for (std::size_t lag = 20; lag < score.size(); ++lag) {
        double sum = 0, a = 0, b = 0;
        for (std::size_t i = from; i < from + window; ++i) {
            const double x = clip.samples[i], y = clip.samples[i + lag];
            sum += x * y, a += x * x, b += y * y;
        }
        // Dividing by the energy of both windows puts a perfect repeat near 1 whatever the
        // loudness; the tiny addend keeps silence from dividing by zero.
        score[lag] = sum / std::sqrt(a * b + 1e-9);
    }
    // Twice or three times the period scores almost as well as the period itself, so the highest
    // score alone could land an octave or more too low. The first local peak within 90% of the
    // best is taken instead.
    const double best = *std::max_element(score.begin(), score.end());
    for (std::size_t lag = 21; lag + 1 < score.size(); ++lag)
        if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] &&
            score[lag] >= score[lag + 1])
            return 44100.0f / static_cast<float>(lag);
    return 0;
}

TEST(SynthTest, PitchedVoicesPlayTheWrittenNoteInTune) {
    struct Case {
        const char* track;
        float hz;
    };
    // A quote raises a note by an octave, a comma lowers it by one, and b flattens it by a
    // semitone. So 5' is 659.26 × 2 = 1318.5 Hz, 6,, is 740 / 4 = 185 Hz, and 3b an octave down is
    // 523.25 / 2 = 261.63 Hz.
    const Case cases[] = {
        {R"({"voice": "pluck", "decay": 3, "ring": 2, "notes": "1:2"})", 440.0f},
        {R"({"voice": "pluck", "decay": 3, "ring": 2, "notes": "5':2"})", 1318.5f},
        {R"({"voice": "pluck", "decay": 3, "ring": 2, "notes": "6,,:2"})", 185.0f},
        {R"({"voice": "drone", "notes": "1,:2"})", 220.0f},
        {R"({"voice": "pluck", "octave": -1, "decay": 3, "ring": 2, "notes": "3b:2"})", 261.63f},
    };
    for (const Case& c : cases) {
        const auto clip = synthesise_clip("tone", one_track(c.track));
        // Measures from a quarter of a second in. The reads end by sample 17120, well inside these
        // two-second notes.
        const float hz = measured_frequency(clip, 11025, 4096);
        // Within a quarter of a semitone (the lag is whole samples, so allow its step too).
        const float lag = 44100.0f / c.hz;
        // At 1318.5 Hz the lag is about 33.4 samples, so one sample is a 3% step and sets the
        // tolerance. At 185 Hz it is about 238 samples, a step of 0.4%, and the 1.5% applies.
        const float tolerance = std::max(0.015f, 1.0f / lag);
        EXPECT_NEAR(hz / c.hz, 1.0f, tolerance) << c.track << " gave " << hz;
    }
}

TEST(SynthTest, LengthFollowsTempoAndBeatsAndLoopsWrapTheirTail) {
    // Two beats at 120 per minute: one second, exactly, when looping.
    const auto loop = synthesise_clip("loop", R"({"tempo": 120, "loop": true, "tracks": [
                     {"voice": "pluck", "ring": 2, "notes": "0:1.9 1:0.1"}]})");
    // The rest of 1.9 beats and the note of 0.1 make 2 beats of half a second each. The pluck's
    // longer ring must not lengthen the loop.
    EXPECT_EQ(loop.samples.size(), 44100u);
    EXPECT_EQ(loop.sample_rate, 44100);
    EXPECT_EQ(loop.channels, 1);
    // The string plucked just before the end still rings at the start of the next pass.
    int loud = 0;
    // These 0.1 seconds fall within the written rest, so any sound here is the tail carried round
    // from the end.
    for (std::size_t i = 0; i < 4410; ++i)
        loud = std::max(loud, std::abs(int(loop.samples[i])));
    EXPECT_GT(loud, 1000);

    // A one-shot keeps its ringing tail and ends once it has died away.
    const auto shot = synthesise_clip(
        "shot", R"({"tempo": 120, "tracks": [{"voice": "bell", "decay": 0.2, "notes": "1"}]})");
    // One beat at this tempo is 22050 samples; anything beyond that is the bell's tail.
    EXPECT_GT(shot.samples.size(), 22050u);
    EXPECT_LT(shot.samples.size(), 3u * 44100u);
}

TEST(SynthTest, PeakMeetsTheAskedGainForEveryVoice) {
    for (const char* voice : {"pluck", "bell", "drone"}) {
        const auto clip = synthesise_clip(
            voice, one_track(std::string(R"({"voice": ")") + voice + R"(", "notes": "1 3 5"})",
                             R"("gain": 0.5, )"));
        int peak = 0;
        for (auto s : clip.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_NEAR(peak, 0.5 * 32767, 2) << voice;
    }
    const auto drums =
        synthesise_clip("drums", one_track(R"({"voice": "drum", "notes": "D d k 0 D"})"));
    int peak = 0;
    for (auto s : drums.samples)
        peak = std::max(peak, std::abs(int(s)));
    // No gain is given here, so this pins the default peak of 0.8, about 26214 of 32767.
    EXPECT_NEAR(peak, 0.8 * 32767, 2);
}

TEST(SynthTest, SameDescriptionSameSamplesAndTheGameRandomIsUntouched) {
    const std::string text =
        one_track(R"({"voice": "drum", "notes": "D d k"}, {"voice": "pluck", "notes": "1 2 3"})");
    engine::random::seed(7);
    const auto first = synthesise_clip("a", text);
    const int next_draw = engine::random::range(0, 1 << 30);
    engine::random::seed(7);
    const auto second = synthesise_clip("a", text);
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_EQ(engine::random::range(0, 1 << 30), next_draw);
}

TEST(SynthTest, BadDescriptionsNameTheFieldAtFault) {
    struct Case {
        std::string text;
        const char* named;
    };
    // Misspelt fields such as "temp" and "decy" are refused rather than ignored, and a lone bar
    // line counts as no notes. The last case writes no beats field, yet is blamed on it: 256 beats
    // repeated 64 times make 16384, more than a clip may last.
    const Case cases[] = {
        {"not json", "tone"},
        {R"({"tempo": 60})", "tone.tracks"},
        {R"({"tracks": []})", "tone.tracks"},
        {R"({"tempo": "fast", "tracks": [{"voice": "bell", "notes": "1"}]})", "tone.tempo"},
        {R"({"tempo": 0, "tracks": [{"voice": "bell", "notes": "1"}]})", "tone.tempo"},
        {R"({"key": "H4", "tracks": [{"voice": "bell", "notes": "1"}]})", "tone.key"},
        {R"({"loop": 1, "tracks": [{"voice": "bell", "notes": "1"}]})", "tone.loop"},
        {R"({"tempo": 60, "tracks": [{"voice": "bell", "notes": "1"}], "temp": 5})", "tone.temp"},
        {one_track(R"({"voice": "flute", "notes": "1"})"), "tone.tracks[0].voice"},
        {one_track(R"({"voice": "bell", "notes": "1 8"})"), "tone.tracks[0].notes"},
        {one_track(R"({"voice": "bell", "notes": "1 2x"})"), "tone.tracks[0].notes"},
        {one_track(R"({"voice": "bell", "notes": "1:x"})"), "tone.tracks[0].notes"},
        {one_track(R"({"voice": "bell", "notes": "1:-2"})"), "tone.tracks[0].notes"},
        {one_track(R"({"voice": "drum", "notes": "1"})"), "tone.tracks[0].notes"},
        {one_track(R"({"voice": "bell", "notes": " | "})"), "tone.tracks[0].notes"},
        {one_track(R"({"voice": "bell"})"), "tone.tracks[0].notes"},
        {one_track(
             R"({"voice": "bell", "notes": "1"}, {"voice": "bell", "notes": "1", "decy": 2})"),
         "tone.tracks[1].decy"},
        {one_track(R"({"voice": "bell", "notes": "1", "gain": 9})"), "tone.tracks[0].gain"},
        {one_track(R"({"voice": "bell", "notes": "1"})", R"("beats": 4096, )"), "tone.beats"},
        {one_track(R"({"voice": "drone", "notes": "1:256", "repeat": 64})"), "tone.beats"},
    };
    for (const Case& c : cases) {
        try {
            synthesise_clip("tone", c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            // Searching backwards from position 0 can match only at the very start, so the message
            // must open with the field's path. An exception of another type isn't caught here and
            // fails the test.
            EXPECT_EQ(std::string(e.what()).rfind(c.named, 0), 0u) << e.what();
        }
    }
}

}  // namespace
