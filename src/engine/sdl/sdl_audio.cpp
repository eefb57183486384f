#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio_library.h"
#include "engine/log.h"
#include "engine/wav_file.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kFullLevel = 128;  // levels run 0..128, as SDL_MixAudioFormat takes them

int level_of(float volume) {
    return static_cast<int>(volume * kFullLevel + 0.5f);
}

bool compiled_in(std::string_view driver) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (driver == SDL_GetAudioDriver(i)) return true;
    return false;
}

// A sound server answers on a socket in the user's runtime folder (or where its variable
// points); without one its client library is not worth loading.
bool server_running(std::string_view driver) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path folder = runtime ? runtime : "";
    std::error_code ignored;
    if (driver == "pipewire")
        return std::getenv("PIPEWIRE_REMOTE") || !runtime ||
               std::filesystem::exists(folder / "pipewire-0", ignored);
    if (driver == "pulseaudio")
        return std::getenv("PULSE_SERVER") || !runtime ||
               std::filesystem::exists(folder / "pulse" / "native", ignored);
    return true;
}

// A driver named in SDL_AUDIODRIVER is the one to use. Otherwise the desktop's sound
// servers first, bare ALSA after them; on a platform with none of these SDL's own choice
// (nullptr) is the one to try.
std::vector<const char*> drivers_to_try() {
    if (const char* named = std::getenv("SDL_AUDIODRIVER"); named && *named) return {named};
    static constexpr std::array<const char*, 3> kPreferred = {"pipewire", "pulseaudio", "alsa"};
    std::vector<const char*> drivers;
    bool known = false;
    for (const char* driver : kPreferred) {
        if (!compiled_in(driver)) continue;
        known = true;
        if (server_running(driver)) drivers.push_back(driver);
    }
    if (!known) drivers.push_back(nullptr);
    return drivers;
}

}  // namespace

// ---- music streams ----

class SdlAudio::MusicStream {
  public:
    virtual ~MusicStream() = default;
    // Up to `frames` frames of interleaved PCM in `out`; fewer (0) at the end.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    virtual bool rewind() = 0;
    int channels = 1;
};

namespace {

// A clip that holds its samples (short ones, or when no cache file can be written).
class MemoryStream final : public SdlAudio::MusicStream {
  public:
    explicit MemoryStream(ClipRef clip) : clip_(std::move(clip)) { channels = clip_->channels; }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const std::size_t total = clip_->samples.size() / static_cast<std::size_t>(channels);
        const std::size_t n = std::min(frames, total - at_);
        std::copy_n(clip_->samples.data() + at_ * static_cast<std::size_t>(channels),
                    n * static_cast<std::size_t>(channels), out);
        at_ += n;
        return n;
    }
    bool rewind() override {
        at_ = 0;
        return true;
    }

  private:
    ClipRef clip_;
    std::size_t at_ = 0;
};

// A WAV file read a buffer at a time by the mixer's thread: the song is never in memory
// whole. Little-endian samples, as the machines the game runs on are.
class FileStream final : public SdlAudio::MusicStream {
  public:
    static std::unique_ptr<FileStream> open(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return nullptr;
        std::unique_ptr<FileStream> stream(new FileStream(file));
        std::string start(512, '\0');
        start.resize(std::fread(start.data(), 1, start.size(), file));
        std::error_code error;
        const auto size = static_cast<std::size_t>(std::filesystem::file_size(path, error));
        const auto layout = wav::layout(start, error ? 0 : size);
        if (!layout || layout->sample_rate != kRate) return nullptr;
        stream->channels = layout->channels;
        stream->offset_ = static_cast<long>(layout->data_offset);
        stream->frames_ = layout->data_bytes / (2 * static_cast<std::size_t>(layout->channels));
        return stream->rewind() ? std::move(stream) : nullptr;
    }
    ~FileStream() override { std::fclose(file_); }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const std::size_t n = std::min(frames, frames_ - at_);
        const std::size_t got = std::fread(out, 2 * static_cast<std::size_t>(channels), n, file_);
        at_ += got;
        return got;
    }
    bool rewind() override {
        at_ = 0;
        return std::fseek(file_, offset_, SEEK_SET) == 0;
    }

  private:
    explicit FileStream(std::FILE* file) : file_(file) {}
    std::FILE* file_;
    long offset_ = 0;
    std::size_t frames_ = 0, at_ = 0;
};

// The stream for a clip: its own samples, else its cache file, else its samples made now.
// Runs on a thread of its own, since making a theme takes a while.
std::unique_ptr<SdlAudio::MusicStream> open_stream(const ClipRef& clip) {
    if (!clip->source) {
        if (clip->sample_rate != kRate || clip->samples.empty()) return nullptr;
        return std::make_unique<MemoryStream>(clip);
    }
    if (const std::string file = clip->source->file(); !file.empty())
        if (auto stream = FileStream::open(file)) return stream;
    if (ClipRef made = clip->source->samples(); made && made->sample_rate == kRate)
        return std::make_unique<MemoryStream>(std::move(made));
    return nullptr;
}

}  // namespace

extern "C" void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors on stderr (eight lines on a machine without a sound card);
// the game's one warning says what matters. The handler is set in the library SDL loads,
// found at run time, so nothing here needs ALSA's headers or links to it.
// ALSA's library, the one SDL loads (a browser has neither ALSA nor dlopen).
static void* alsa_library() {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    return dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
#endif
}

SdlAudio::QuietAlsa::QuietAlsa() : library(alsa_library()) {
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(&ignore_alsa_error);
}

SdlAudio::QuietAlsa::~QuietAlsa() {
    if (library) dlclose(library);
}

SdlAudio::SdlAudio(bool silent, std::function<void()> before_opening) {
    // A driver named in SDL_AUDIODRIVER is used also offscreen (measuring a start with
    // its music playing on the disk driver, say).
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if (named && *named) silent = false;
    if (!silent) {
        opening_ = std::async(std::launch::async, [this, before = std::move(before_opening)] {
                       open_sound(before);
                   }).share();
        return;
    }
    open_ = start_silent();
    if (open_)
        log::info("sound: dummy");
    else
        log::warning(std::string("sound is off: ") + SDL_GetError());
    silent_ = true;
    opened_ = true;
}

// On the opening thread: the drivers in turn, the dummy one when none answers, then what
// was asked meanwhile.
void SdlAudio::open_sound(const std::function<void()>& before_opening) {
    if (before_opening) before_opening();
    const std::vector<const char*> drivers = drivers_to_try();
    // ALSA's library is mapped only when ALSA may be tried (or SDL picks).
    if (std::ranges::any_of(drivers,
                            [](const char* d) { return !d || d == std::string_view("alsa"); }))
        quiet_alsa_ = std::make_unique<QuietAlsa>();
    bool open = false;
    for (const char* driver : drivers)
        if ((open = open_device(driver))) break;
    // One line, whichever way it went: a player without speakers needs no more.
    if (!open) {
        const std::string trouble = *SDL_GetError() ? SDL_GetError() : "none answered";
        open = start_silent();
        log::warning(open ? "no sound device (" + trouble + "): the game goes on without sound"
                          : std::string("sound is off: ") + SDL_GetError());
    }
    const char* driver = open ? SDL_GetCurrentAudioDriver() : nullptr;
    if (driver) log::info(std::string("sound: ") + driver);
    std::lock_guard lock(opening_mutex_);
    open_ = open;
    silent_ = driver && std::string_view(driver) == "dummy";
    if (open_ && silent_ && (device_wanted_ || !waiting_effects_.empty())) open_mixer(true);
    if (device_) {
        std::ranges::copy(waiting_effects_, channels_.begin());
        effects_paused_ = paused_;
        SDL_PauseAudioDevice(device_, 0);
    }
    waiting_effects_.clear();
    opened_.store(true, std::memory_order_release);
}

std::unique_lock<std::mutex> SdlAudio::lock_while_opening() const {
    if (opened_.load(std::memory_order_acquire)) return {};
    std::unique_lock lock(opening_mutex_);
    if (opened_.load(std::memory_order_relaxed)) return {};  // opened meanwhile
    return lock;
}

void SdlAudio::wait_until_open() const {
    if (opening_.valid()) opening_.wait();
}

// Nobody hears the dummy driver, so its device (a thread that mixes into nowhere, and that
// closing waits for) opens only with the first sound mixed: a start that plays nothing but
// music it does not make leaves without waiting for it.
bool SdlAudio::start_silent() {
    return SDL_AudioInit("dummy") == 0;
}

bool SdlAudio::device_ready() {
    if (device_ == 0 && silent_ && open_mixer(true)) SDL_PauseAudioDevice(device_, 0);
    return device_ != 0;
}

// SDL_AudioInit rather than SDL_InitSubSystem: the driver is named without setting a hint,
// which the main thread may be reading meanwhile.
bool SdlAudio::open_device(const char* driver) {
    if (SDL_AudioInit(driver) != 0) return false;
    if (open_mixer(driver && std::string_view(driver) == "dummy")) return true;
    SDL_AudioQuit();
    return false;
}

// The device is always 44.1 kHz 16-bit stereo (SDL converts for the hardware behind it),
// so the mixer writes one known format. The dummy driver sleeps one buffer at a time and
// closing waits for it: a short buffer there keeps the exit quick. It opens paused.
bool SdlAudio::open_mixer(bool dummy) {
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = dummy ? 128 : 1024;
    wanted.callback = &SdlAudio::mix;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return device_ != 0;
}

SdlAudio::~SdlAudio() {
    // Music still being made finishes first: its thread writes into this object; so does
    // the opening thread.
    for (auto& job : preparing_)
        job.wait();
    wait_until_open();
    if (!open_) return;
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_AudioQuit();
}

void SdlAudio::close(std::unique_ptr<SdlAudio> audio, std::chrono::milliseconds patience) {
    if (!audio->opening_.valid() || audio->opening_.wait_for(patience) == std::future_status::ready)
        return;  // closed as it goes
    log::warning("the sound device did not open in " + std::to_string(patience.count()) +
                 " ms: the game leaves without closing it");
    // The opening thread may still write into it (and its device mix from it).
    static_cast<void>(audio.release());
}

bool SdlAudio::open() const {
    wait_until_open();
    return open_;
}

const char* SdlAudio::driver() const {
    const char* name = open() ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "none";
}

bool SdlAudio::music_playing() const {
    std::lock_guard lock(music_mutex_);
    return music_wanted_;
}

int SdlAudio::effects_playing() const {
    if (auto waiting = lock_while_opening()) return static_cast<int>(waiting_effects_.size());
    if (!open_) return 0;
    SDL_LockAudioDevice(device_);
    const auto playing = std::count_if(channels_.begin(), channels_.end(),
                                       [](const Channel& c) { return c.sound != nullptr; });
    SDL_UnlockAudioDevice(device_);
    return static_cast<int>(playing);
}

SdlAudio::Sound SdlAudio::sound(const ClipRef& clip) {
    if (auto found = sounds_.find(clip.get()); found != sounds_.end()) return found->second.sound;
    // A library clip is made (or read from the cache) the first time it sounds, and
    // converted once to the device's format.
    const ClipRef pcm = clip->source ? clip->source->samples() : clip;
    Sound converted;
    SDL_AudioCVT convert{};
    if (pcm && SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(pcm->channels),
                                 pcm->sample_rate, AUDIO_S16SYS, 2, kRate) >= 0) {
        const std::size_t bytes = pcm->samples.size() * sizeof(std::int16_t);
        std::vector<std::uint8_t> buffer(bytes * static_cast<std::size_t>(convert.len_mult));
        std::memcpy(buffer.data(), pcm->samples.data(), bytes);
        convert.buf = buffer.data();
        convert.len = static_cast<int>(bytes);
        if (!convert.needed || SDL_ConvertAudio(&convert) == 0) {
            buffer.resize(convert.needed ? static_cast<std::size_t>(convert.len_cvt) : bytes);
            converted = std::make_shared<const std::vector<std::uint8_t>>(std::move(buffer));
        }
    }
    if (pcm && !converted)
        log::warning("sound clip " + clip->name + " cannot be played: " + SDL_GetError());
    sounds_[clip.get()] = {clip, converted};
    return converted;
}

void SdlAudio::play_music(const ClipRef& clip, bool loop) {
    if (!clip) return;
    const std::unique_lock waiting = lock_while_opening();
    if (!waiting && !open_) return;
    std::uint64_t request = 0;
    {
        std::lock_guard lock(music_mutex_);
        music_.reset();
        music_wanted_ = true;
        music_loop_ = loop;
        request = ++music_request_;
    }
    // Nobody hears the dummy driver: a theme is not worth making for it (while the device
    // opens it is made, as most machines have one).
    if (!waiting && silent_ && clip->source) return;
    if (!clip->source) {
        if (waiting) device_wanted_ = true;
        if (waiting || device_ready()) start_music(open_stream(clip), loop, request);
        return;
    }
    std::erase_if(preparing_, [](const std::future<void>& job) {
        return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    preparing_.push_back(std::async(std::launch::async, [this, clip, loop, request] {
        start_music(open_stream(clip), loop, request);
    }));
}

// Takes the stream unless another play_music or stop_music came in the meantime.
void SdlAudio::start_music(std::unique_ptr<MusicStream> stream, bool loop, std::uint64_t request) {
    std::lock_guard lock(music_mutex_);
    if (request != music_request_) return;
    music_ = std::move(stream);
    music_loop_ = loop;
    music_wanted_ = music_ != nullptr;
}

void SdlAudio::stop_music() {
    std::lock_guard lock(music_mutex_);
    music_.reset();
    music_wanted_ = false;
    ++music_request_;
}

// On the device's thread, which holds the device's lock: silence, the music written into
// it, the effects mixed onto that.
void SdlAudio::mix(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const auto size = static_cast<std::size_t>(bytes);
    std::memset(stream, 0, size);
    audio->fill_music(reinterpret_cast<std::int16_t*>(stream), size / 4);
    audio->mix_effects(stream, size);
}

void SdlAudio::mix_effects(std::uint8_t* stream, std::size_t bytes) {
    if (effects_paused_) return;
    for (Channel& channel : channels_) {
        if (!channel.sound) continue;
        const std::size_t n = std::min(bytes, channel.sound->size() - channel.at);
        SDL_MixAudioFormat(stream, channel.sound->data() + channel.at, AUDIO_S16SYS,
                           static_cast<Uint32>(n), channel.level);
        channel.at += n;
        if (channel.at == channel.sound->size()) channel.sound = nullptr;
    }
}

// The music at its volume, as a mixer channel is scaled ((sample × level) / 128).
void SdlAudio::fill_music(std::int16_t* stereo, std::size_t frames) {
    std::lock_guard lock(music_mutex_);
    if (!music_ || music_paused_) return;
    std::array<std::int16_t, 2 * 512> buffer;
    const auto channels = static_cast<std::size_t>(music_->channels);
    std::size_t done = 0;
    bool rewound = false;
    while (done < frames) {
        const std::size_t got =
            music_->read(buffer.data(), std::min(frames - done, buffer.size() / channels));
        if (got == 0) {
            // At the end: a loop starts again (once per buffer, so an empty file cannot spin).
            if (music_loop_ && !rewound && music_->rewind()) {
                rewound = true;
                continue;
            }
            music_.reset();
            music_wanted_ = false;
            return;
        }
        rewound = false;
        for (std::size_t i = 0; i < got; ++i) {
            const int left = buffer[i * channels];
            const int right = buffer[i * channels + channels - 1];
            stereo[2 * (done + i)] = static_cast<std::int16_t>(left * music_level_ / kFullLevel);
            stereo[2 * (done + i) + 1] =
                static_cast<std::int16_t>(right * music_level_ / kFullLevel);
        }
        done += got;
    }
}

void SdlAudio::play_effect(const ClipRef& clip, float volume_scale) {
    if (!clip || paused_) return;
    std::unique_lock waiting = lock_while_opening();
    if (!waiting && !open_) return;
    Sound effect = sound(clip);
    if (!effect || effect->empty()) return;
    const int level = level_of(effect_volume_ * std::clamp(volume_scale, 0.0f, 1.0f));
    if (waiting) {  // as on the channels: with all of them taken the oldest gives way
        if (waiting_effects_.size() == channels_.size())
            waiting_effects_.erase(waiting_effects_.begin());
        waiting_effects_.push_back({std::move(effect), 0, level, ++effects_started_});
        return;
    }
    if (!device_ready()) return;
    SDL_LockAudioDevice(device_);
    // The first free channel; with every channel busy the oldest sound gives way.
    auto channel =
        std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.sound; });
    if (channel == channels_.end())
        channel = std::min_element(
            channels_.begin(), channels_.end(),
            [](const Channel& a, const Channel& b) { return a.started < b.started; });
    *channel = {std::move(effect), 0, level, ++effects_started_};
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::make_effects_ahead() {
    if (!lock_while_opening() && (!open_ || silent_)) return;
    std::vector<ClipRef> effects = AudioLibrary::shared().effects_to_make();
    if (effects.empty()) return;  // all kept: no thread to start
    // Made once the device is open, and only if somebody hears it.
    preparing_.push_back(std::async(std::launch::async, [this, effects = std::move(effects)] {
        wait_until_open();
        if (!open_ || silent_) return;
        for (const ClipRef& effect : effects)
            effect->source->file();
    }));
}

void SdlAudio::set_music_volume(float volume) {
    music_volume_ = std::clamp(volume, 0.0f, 1.0f);
    std::lock_guard lock(music_mutex_);
    music_level_ = level_of(music_volume_);
}

void SdlAudio::set_effect_volume(float volume) {
    const std::unique_lock waiting = lock_while_opening();
    effect_volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!waiting) {
        apply_effect_volume();
        return;
    }
    for (Channel& channel : waiting_effects_)
        channel.level = level_of(effect_volume_);
}

// Sounds already playing take the new volume too.
void SdlAudio::apply_effect_volume() {
    if (!open_) return;
    SDL_LockAudioDevice(device_);
    for (Channel& channel : channels_)
        channel.level = level_of(effect_volume_);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::set_paused(bool paused) {
    if (paused == paused_) return;
    {
        std::lock_guard lock(music_mutex_);
        music_paused_ = paused;
    }
    const std::unique_lock waiting = lock_while_opening();
    paused_ = paused;  // read by the opening thread until the device is open
    if (waiting || !open_) return;
    SDL_LockAudioDevice(device_);
    effects_paused_ = paused;
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
