#include "engine/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/format.h"
#include "engine/json.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318530718f;
// Longer than any theme needs; a slip in tempo or beats would otherwise ask for gigabytes.
constexpr float kMaxSeconds = 600;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::invalid_argument(where + ": " + what);
}

// ---- reading the description ----

float number(const json::Json& object, const char* key, float fallback, float low, float high,
             const std::string& where) {
    if (!object.contains(key)) return fallback;
    const auto& value = object.at(key);
    if (!value.is_number()) fail(where + "." + key, "expected a number");
    const float x = value.get<float>();
    if (!(x >= low && x <= high))
        fail(where + "." + key,
             "must lie in [" + std::to_string(low) + ", " + std::to_string(high) + "]");
    return x;
}

std::string text(const json::Json& object, const char* key, const std::string& fallback,
                 const std::string& where) {
    if (!object.contains(key)) return fallback;
    if (!object.at(key).is_string()) fail(where + "." + key, "expected a string");
    return object.at(key).get<std::string>();
}

// A misspelt field would otherwise be ignored without a word.
void only_known(const json::Json& object, std::initializer_list<std::string_view> known,
                const std::string& where) {
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            fail(where + "." + key, "unknown field");
}

// "D4", "F#3", "Bb2" → MIDI note number.
float parse_key(const std::string& key, const std::string& where) {
    static constexpr std::array<int, 7> kLetters = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (key.size() < 2 || key[0] < 'A' || key[0] > 'G') fail(where, "bad key '" + key + "'");
    int pitch = kLetters[static_cast<std::size_t>(key[0] - 'A')];
    std::size_t i = 1;
    if (key[i] == '#')
        ++pitch, ++i;
    else if (key[i] == 'b')
        --pitch, ++i;
    if (i + 1 != key.size() || key[i] < '0' || key[i] > '8') fail(where, "bad key '" + key + "'");
    return static_cast<float>(12 * (key[i] - '0' + 1) + pitch);
}

enum class Voice { pluck, bell, drone, drum };

struct Note {
    float start_beat = 0;
    float beats = 1;
    float midi = 0;  // pitched voices
    char drum = 0;   // 'D', 'd' or 'k'
};

struct Track {
    Voice voice = Voice::pluck;
    float gain = 1;
    float decay = 1;  // seconds to fade by 60 dB (pluck), or the bell's time constant
    float brightness = 0.5f;
    float ratio = 1.4f;  // bell: modulator / carrier frequency
    float index = 2;     // bell: modulation depth at the strike
    float ring = 2;      // pluck: seconds a string rings after it is plucked
    std::vector<Note> notes;
    float beats = 0;  // where the last note ends
};

Voice parse_voice(const std::string& name, const std::string& where) {
    if (name == "pluck") return Voice::pluck;
    if (name == "bell") return Voice::bell;
    if (name == "drone") return Voice::drone;
    if (name == "drum") return Voice::drum;
    fail(where + ".voice", "unknown voice '" + name + "' (pluck, bell, drone, drum)");
}

// One token of a phrase: "5", "6',:0.5", "3#'", "0:2", "D:1".
Note parse_note(const std::string& token, Voice voice, float tonic, const std::string& where) {
    static constexpr std::array<int, 7> kDegrees = {0, 2, 4, 5, 7, 9, 11};
    const std::size_t colon = token.find(':');
    const std::string pitch = token.substr(0, colon);
    Note note;
    if (colon != std::string::npos) {
        try {
            std::size_t used = 0;
            note.beats = std::stof(token.substr(colon + 1), &used);
            if (used != token.size() - colon - 1) throw std::invalid_argument(token);
        } catch (const std::exception&) {
            fail(where, "bad length in '" + token + "'");
        }
        if (!(note.beats > 0 && note.beats <= 256)) fail(where, "bad length in '" + token + "'");
    }
    if (pitch == "0") return note;  // a rest
    if (voice == Voice::drum) {
        if (pitch != "D" && pitch != "d" && pitch != "k")
            fail(where, "bad drum '" + token + "' (D, d, k or 0)");
        note.drum = pitch[0];
        return note;
    }
    if (pitch.empty() || pitch[0] < '1' || pitch[0] > '7') fail(where, "bad note '" + token + "'");
    float midi = tonic + static_cast<float>(kDegrees[static_cast<std::size_t>(pitch[0] - '1')]);
    for (char mark : pitch.substr(1)) {
        switch (mark) {
            case '\'':
                midi += 12;
                break;
            case ',':
                midi -= 12;
                break;
            case '#':
                midi += 1;
                break;
            case 'b':
                midi -= 1;
                break;
            default:
                fail(where, "bad note '" + token + "'");
        }
    }
    note.midi = midi;
    return note;
}

Track parse_track(const json::Json& object, float tonic, const std::string& where) {
    if (!object.is_object()) fail(where, "expected an object");
    only_known(object,
               {"voice", "notes", "gain", "decay", "brightness", "ratio", "index", "ring", "octave",
                "repeat", "start"},
               where);
    Track track;
    track.voice = parse_voice(text(object, "voice", "", where), where);
    track.gain = number(object, "gain", 1, 0, 4, where);
    track.decay =
        number(object, "decay", track.voice == Voice::bell ? 1.5f : 1.0f, 0.01f, 20, where);
    track.brightness = number(object, "brightness", 0.5f, 0, 1, where);
    track.ratio = number(object, "ratio", 1.4f, 0.1f, 16, where);
    track.index = number(object, "index", 2, 0, 20, where);
    track.ring = number(object, "ring", 2, 0.05f, 10, where);
    const float octave = number(object, "octave", 0, -4, 4, where);
    const int repeat = static_cast<int>(number(object, "repeat", 1, 1, 64, where));
    const float start = number(object, "start", 0, 0, 4096, where);
    if (!object.contains("notes") || !object.at("notes").is_string())
        fail(where + ".notes", "expected a phrase string");
    const std::string phrase = object.at("notes").get<std::string>();

    std::vector<Note> once;
    float beat = 0;
    std::size_t i = 0;
    while (i < phrase.size()) {
        const std::size_t end = std::min(phrase.find_first_of(" \t\n", i), phrase.size());
        const std::string token = phrase.substr(i, end - i);
        i = end + 1;
        if (token.empty() || token == "|") continue;  // bar lines only help the reader
        Note note = parse_note(token, track.voice, tonic + 12 * octave, where + ".notes");
        note.start_beat = beat;
        beat += note.beats;
        if (note.midi != 0 || note.drum != 0) once.push_back(note);
    }
    if (beat == 0) fail(where + ".notes", "the phrase is empty");
    for (int r = 0; r < repeat; ++r)
        for (Note note : once) {
            note.start_beat += start + beat * static_cast<float>(r);
            track.notes.push_back(note);
        }
    track.beats = start + beat * static_cast<float>(repeat);
    return track;
}

// ---- sound sources ----

// sin(2π·turns) by a corrected parabola (error below 0.1 %): the bells and drones need
// millions of sines per clip, and this one inlines.
inline float fast_sin(float turns) {
    float x = turns - static_cast<float>(static_cast<int>(turns));
    if (x >= 0.5f) x -= 1;
    if (x < -0.5f) x += 1;
    const float y = 8 * x - 16 * x * std::abs(x);
    return 0.225f * (y * std::abs(y) - y) + y;
}

// A sine oscillator stepped once per sample.
struct Oscillator {
    explicit Oscillator(float hz) : step(hz / kRate) {}
    float next() {
        const float v = fast_sin(phase);
        phase += step;
        if (phase >= 1) phase -= 1;
        return v;
    }
    float phase = 0, step;
};

// exp(-t / seconds), stepped once per sample by one multiplication.
struct Fade {
    explicit Fade(float seconds, float start = 1)
        : value(start), factor(std::exp(-1.0f / (seconds * kRate))) {}
    float next() {
        const float v = value;
        value *= factor;
        return v;
    }
    float value, factor;
};

// Noise with its own seed: a clip sounds the same on every start.
class Noise {
  public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 0x9e3779b9u;
};

float frequency(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// Adds `count` samples of `source(n)` (n counting from 0) at `at`, clipped to the buffer.
template <class Source>
void add(std::vector<float>& out, std::size_t at, std::size_t count, float gain, Source source) {
    const std::size_t end = std::min(out.size(), at + count);
    for (std::size_t i = at; i < end; ++i)
        out[i] += gain * source(i - at);
}

// Karplus-Strong: a noise burst circulating in a delay line one period long, softened by
// a two-point average each pass. The fractional period is read by interpolation so high
// notes stay in tune.
void pluck(std::vector<float>& out, std::size_t at, float midi, const Track& track, Noise& noise) {
    const float period = kRate / frequency(midi);
    const float loss = std::pow(0.001f, 1.0f / (frequency(midi) * track.decay));
    // Past `decay` the string is 60 dB down: not worth computing.
    const auto count = static_cast<std::size_t>(std::min(track.ring, track.decay) * kRate);
    const std::size_t fade = std::min<std::size_t>(count / 4, kRate / 20);
    std::vector<float> y(count + 2, 0.0f);
    const float delay = period - 0.5f;  // the average adds half a sample
    float smooth = 0;
    for (std::size_t n = 0; n < count; ++n) {
        float v = 0;
        if (static_cast<float>(n) < period) {
            // A one-pole low-pass on the burst: a darker burst gives a softer string.
            smooth += (0.05f + 0.95f * track.brightness) * (noise.next() - smooth);
            v = smooth;
        }
        const float back = static_cast<float>(n) - delay;
        if (back >= 1) {
            const std::size_t k = static_cast<std::size_t>(back);
            const float f = back - static_cast<float>(k);
            const float a = y[k] * (1 - f) + y[k + 1] * f;
            const float b = y[k - 1] * (1 - f) + y[k] * f;
            v += loss * 0.5f * (a + b);
        }
        y[n] = v;
    }
    for (std::size_t n = count - fade; n < count; ++n)
        y[n] *= static_cast<float>(count - n) / static_cast<float>(fade);
    add(out, at, count, track.gain, [&](std::size_t n) { return y[n]; });
}

// A struck bell: frequency modulation whose depth dies faster than the tone, plus an
// inharmonic upper partial.
void bell(std::vector<float>& out, std::size_t at, float midi, const Track& track) {
    const float f = frequency(midi), d = track.decay;
    const auto count = static_cast<std::size_t>(std::min(d * 7, 10.0f) * kRate);
    const float strike = 0.002f * kRate;
    Oscillator modulator(f * track.ratio), partial(2.76f * f);
    Fade tone(d), depth(d * 0.3f, track.index / kTwoPi), upper(d * 0.4f, 0.3f);
    float carrier = 0;
    add(out, at, count, track.gain, [&](std::size_t n) {
        const float body = fast_sin(carrier + depth.next() * modulator.next());
        carrier += f / kRate;
        if (carrier >= 1) carrier -= 1;
        const float attack = std::min(static_cast<float>(n) / strike, 1.0f);
        return attack * (tone.next() * body + upper.next() * partial.next());
    });
}

// A held low tone with a slow swell and two slightly detuned layers that beat gently.
// It swells in over its first moments and dies away after the note ends, so in a loop
// the dying tail (added at the start) crosses over the new swell without a gap.
void drone(std::vector<float>& out, std::size_t at, float midi, float seconds, const Track& track) {
    const float f = frequency(midi);
    const float edge = std::min(1.5f, seconds / 3) * kRate, length = seconds * kRate + edge;
    std::array<Oscillator, 6> layers = {Oscillator(f),     Oscillator(f * 1.003f),
                                        Oscillator(2 * f), Oscillator(2 * f * 1.003f),
                                        Oscillator(3 * f), Oscillator(3 * f * 1.003f)};
    static constexpr std::array<float, 6> kLevels = {1, 0.5f, 0.25f, 0.125f, 0.11f, 0.055f};
    Oscillator swell(0.25f);
    add(out, at, static_cast<std::size_t>(length), track.gain, [&](std::size_t n) {
        const float t = static_cast<float>(n);
        const float env = std::min({1.0f, t / edge, (length - t) / edge});
        float v = 0;
        for (std::size_t k = 0; k < layers.size(); ++k)
            v += kLevels[k] * layers[k].next();
        return 0.5f * env * (1 + 0.15f * swell.next()) * v;
    });
}

// Drums: a falling sine for the skin plus a noise burst for the stick; the wood block
// is two short resonances.
void drum(std::vector<float>& out, std::size_t at, char kind, const Track& track, Noise& noise) {
    struct Skin {
        float low, sweep, sweep_time, decay, noise, noise_time, seconds;
    };
    const Skin skin = kind == 'D'   ? Skin{50, 70, 0.04f, 0.35f, 0.3f, 0.02f, 1.0f}
                      : kind == 'd' ? Skin{140, 80, 0.02f, 0.15f, 0.5f, 0.05f, 0.5f}
                                    : Skin{780, 0, 1, 0.035f, 0.3f, 0.004f, 0.15f};
    Fade click(skin.noise_time, skin.noise), body(skin.decay), sweep(skin.sweep_time, skin.sweep);
    Fade ring(0.02f, 0.6f);
    Oscillator upper(1230);
    float phase = 0;
    add(out, at, static_cast<std::size_t>(skin.seconds * kRate), track.gain, [&](std::size_t) {
        phase += (skin.low + sweep.next()) / kRate;
        const float v = click.next() * noise.next() + body.next() * fast_sin(phase);
        return kind == 'k' ? v + ring.next() * upper.next() : v;
    });
}

void render(std::vector<float>& out, const Track& track, float seconds_per_beat, Noise& noise) {
    for (const Note& note : track.notes) {
        const auto at = static_cast<std::size_t>(note.start_beat * seconds_per_beat * kRate);
        switch (track.voice) {
            case Voice::pluck:
                pluck(out, at, note.midi, track, noise);
                break;
            case Voice::bell:
                bell(out, at, note.midi, track);
                break;
            case Voice::drone:
                drone(out, at, note.midi, note.beats * seconds_per_beat, track);
                break;
            case Voice::drum:
                drum(out, at, note.drum, track, noise);
                break;
        }
    }
}

std::vector<std::int16_t> to_pcm(const std::vector<float>& mix, float peak_level) {
    float peak = 0;
    for (float v : mix)
        peak = std::max(peak, std::abs(v));
    const float scale = peak > 0 ? peak_level * 32767.0f / peak : 0.0f;
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * scale, -32767.0f, 32767.0f)));
    return pcm;
}

// A description read and checked: everything the rendering needs.
struct Score {
    std::vector<Track> tracks;
    float seconds_per_beat = 0.5f;
    float level = 0.8f;
    bool loop = false;
    std::size_t length = 0;  // samples
};

Score read_score(const std::string& where, std::string_view description) {
    json::ParseResult parsed = json::parse(std::string(description));
    if (!parsed.value) fail(where, parsed.error);
    const json::Json& root = *parsed.value;
    if (!root.is_object()) fail(where, "expected an object");
    only_known(root, {"title", "tempo", "key", "gain", "loop", "beats", "tracks"}, where);
    const float tempo = number(root, "tempo", 120, 10, 1000, where);
    const float tonic = parse_key(text(root, "key", "D4", where), where + ".key");
    Score score;
    score.level = number(root, "gain", 0.8f, 0.01f, 1, where);
    if (root.contains("loop") && !root.at("loop").is_boolean())
        fail(where + ".loop", "expected true or false");
    score.loop = root.value("loop", false);
    if (!root.contains("tracks") || !root.at("tracks").is_array() || root.at("tracks").empty())
        fail(where + ".tracks", "expected a list of tracks");

    float beats = 0;
    for (std::size_t i = 0; i < root.at("tracks").size(); ++i) {
        score.tracks.push_back(
            parse_track(root.at("tracks")[i], tonic, where + ".tracks[" + std::to_string(i) + "]"));
        beats = std::max(beats, score.tracks.back().beats);
    }
    beats = number(root, "beats", beats, 0.01f, 4096, where);

    score.seconds_per_beat = 60.0f / tempo;
    if (beats * score.seconds_per_beat > kMaxSeconds)
        fail(where + ".beats", format("the clip would last {0:F1} s; at most {1:F1} s",
                                      beats * score.seconds_per_beat, kMaxSeconds));
    score.length = static_cast<std::size_t>(beats * score.seconds_per_beat * kRate);
    return score;
}

}  // namespace

void check_description(const std::string& name, std::string_view description) {
    read_score(name, description);
}

AudioClip synthesise_clip(std::string name, std::string_view description) {
    const Score score = read_score(name, description);
    const std::size_t length = score.length;
    std::vector<float> mix(length + 12 * kRate, 0.0f);  // room for the longest ringing tail
    Noise noise;
    for (const Track& track : score.tracks)
        render(mix, track, score.seconds_per_beat, noise);

    if (score.loop) {
        // What rings past the end continues at the start, so the loop has no seam.
        for (std::size_t i = length; i < mix.size(); ++i)
            mix[i % length] += mix[i];
        mix.resize(length);
    } else {
        float peak = 0;
        for (float v : mix)
            peak = std::max(peak, std::abs(v));
        std::size_t end = mix.size();
        while (end > length && std::abs(mix[end - 1]) < peak * 1e-3f)
            --end;
        mix.resize(end);
    }

    AudioClip clip;
    clip.name = std::move(name);
    clip.samples = to_pcm(mix, score.level);
    return clip;
}

}  // namespace engine
