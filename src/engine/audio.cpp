/*
 * Supplies a silent recorder as the fallback when no App exists, and keeps the recorder's log of
 * requested clips by name.
 */
#include "engine/audio.h"

#include "engine/app.h"

namespace engine {

Audio& Audio::current() {
    if (App* app = App::current()) return app->audio();
    static RecordingAudio idle;
    return idle;
}

void RecordingAudio::play_music(const ClipRef& clip, bool loop) {
    music_ = clip ? clip->name : std::string();
    music_loop_ = loop;
}

void RecordingAudio::stop_music() {
    music_.clear();
}

void RecordingAudio::play_effect(const ClipRef& clip, float volume_scale) {
    if (!clip) return;
    effects_.push_back(clip->name);
    // Pushed in step with the name, so equal indices belong together.
    effect_scales_.push_back(volume_scale);
}

}  // namespace engine
