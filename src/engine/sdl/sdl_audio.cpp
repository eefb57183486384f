#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectChannels = 16;
constexpr int kEffectGroup = 1;

int mixer_volume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

bool open_device(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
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

// The desktop's sound servers first, bare ALSA after them. On a platform with none of
// these SDL's own choice (nullptr) is the one to try.
std::vector<const char*> drivers_to_try() {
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

// The clip as a WAV file in memory: Mix_LoadWAV_RW converts it to the device's format
// (Mix_QuickLoad_RAW would not).
std::vector<Uint8> wav_file(const AudioClip& clip) {
    const Uint32 data = static_cast<Uint32>(clip.samples.size() * 2);
    const Uint32 rate = static_cast<Uint32>(clip.sample_rate);
    const Uint16 channels = static_cast<Uint16>(clip.channels);
    std::vector<Uint8> wav(44 + data);
    Uint8* p = wav.data();
    auto put = [&p](const void* bytes, std::size_t n) {
        std::memcpy(p, bytes, n);
        p += n;
    };
    auto u32 = [&put](Uint32 v) {
        const Uint8 b[4] = {Uint8(v), Uint8(v >> 8), Uint8(v >> 16), Uint8(v >> 24)};
        put(b, 4);
    };
    auto u16 = [&put](Uint16 v) {
        const Uint8 b[2] = {Uint8(v), Uint8(v >> 8)};
        put(b, 2);
    };
    put("RIFF", 4);
    u32(36 + data);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<Uint16>(channels * 2));
    u16(16);
    put("data", 4);
    u32(data);
    for (std::int16_t s : clip.samples)
        u16(static_cast<Uint16>(s));
    return wav;
}

}  // namespace

extern "C" void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors on stderr (eight lines on a machine without a sound card);
// the game's one warning says what matters. The handler is set in the library SDL loads,
// found at run time, so nothing here needs ALSA's headers or links to it.
SdlAudio::QuietAlsa::QuietAlsa() : library(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(&ignore_alsa_error);
}

SdlAudio::QuietAlsa::~QuietAlsa() {
    if (library) dlclose(library);
}

SdlAudio::SdlAudio(bool silent) {
    std::string trouble;
    if (!silent) {
        for (const char* driver : drivers_to_try())
            if ((open_ = open_device(driver))) break;
        if (!open_) trouble = *SDL_GetError() ? SDL_GetError() : "none answered";
    }
    if (!open_) open_ = open_device("dummy");
    // One line, whichever way it went: a player without speakers needs no more.
    if (!silent && !trouble.empty())
        log::warning("no sound device (" + trouble + "): the game goes on without sound");
    else if (!open_)
        log::warning(std::string("sound is off: ") + SDL_GetError());
    if (!open_) return;
    Mix_AllocateChannels(1 + kEffectChannels);
    Mix_ReserveChannels(1);  // channel 0 never takes an effect
    Mix_GroupChannels(1, kEffectChannels, kEffectGroup);
    set_music_volume(music_volume_);
    apply_effect_volume();
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : chunks_)
        Mix_FreeChunk(loaded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlAudio::driver() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "none";
}

bool SdlAudio::music_playing() const {
    return open_ && Mix_Playing(kMusicChannel) != 0;
}

int SdlAudio::effects_playing() const {
    int playing = 0;
    for (int channel = 1; open_ && channel <= kEffectChannels; ++channel)
        playing += Mix_Playing(channel) != 0;
    return playing;
}

Mix_Chunk* SdlAudio::chunk(const ClipRef& clip) {
    if (auto found = chunks_.find(clip.get()); found != chunks_.end()) return found->second.chunk;
    const std::vector<Uint8> wav = wav_file(*clip);
    Mix_Chunk* loaded =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!loaded) log::warning("sound clip " + clip->name + " cannot be played: " + Mix_GetError());
    chunks_[clip.get()] = {clip, loaded};
    return loaded;
}

void SdlAudio::play_music(const ClipRef& clip, bool loop) {
    if (!open_ || !clip) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_PlayChannel(kMusicChannel, c, loop ? -1 : 0);
    if (paused_) Mix_Pause(kMusicChannel);
}

void SdlAudio::stop_music() {
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::play_effect(const ClipRef& clip, float volume_scale) {
    if (!open_ || !clip || paused_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0) {
        // Every effect channel busy: the oldest sound gives way.
        channel = Mix_GroupOldest(kEffectGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channel = Mix_PlayChannel(channel, c, 0);
        if (channel < 0) return;
    }
    const float volume = effect_volume_ * std::clamp(volume_scale, 0.0f, 1.0f);
    Mix_Volume(channel, mixer_volume(volume));
}

void SdlAudio::set_music_volume(float volume) {
    music_volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(kMusicChannel, mixer_volume(music_volume_));
}

void SdlAudio::set_effect_volume(float volume) {
    effect_volume_ = std::clamp(volume, 0.0f, 1.0f);
    apply_effect_volume();
}

void SdlAudio::apply_effect_volume() const {
    if (!open_) return;
    for (int channel = 1; channel <= kEffectChannels; ++channel)
        Mix_Volume(channel, mixer_volume(effect_volume_));
}

void SdlAudio::set_paused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
