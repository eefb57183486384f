/*
 * Keeps one pair of volumes in step with the engine's audio channels and the stored settings.
 * awake claims the single instance, looks up the named clips, pushes the default volumes and then
 * loads the stored ones over them. The volume setters clamp to 0..1 and store the result straight
 * away.
 */
#include "shell/audio_manager.h"

#include <algorithm>

#include "engine/audio_library.h"
#include "engine/stored_settings.h"
#include "shell/sound_table.h"

namespace {

const char* const 音乐键 = "音乐音量";
const char* const 音效键 = "音效音量";

}  // namespace

音频管理器::音频管理器(engine::StoredSettings* 设置) : Node("音频管理器"), 设置_(设置) {}

void 音频管理器::awake() {
    // A manager whose claim fails stops here, so a duplicate neither loads the volumes again nor
    // resets the channels.
    if (!claim_instance_or_destroy()) return;
    keep_across_scenes();
    const auto& 表 = 声音表::内容();
    auto& 库 = engine::AudioLibrary::shared();
    出红音效 = 库.clip(表.音效名("出红音效"));
    出金音效 = 库.clip(表.音效名("出金音效"));
    出紫音效 = 库.clip(表.音效名("出紫音效"));
    卖出音效 = 库.clip(表.音效名("卖出音效"));
    初始化音频组件();
    加载音量设置();
}

void 音频管理器::on_destroy() {
    release_instance();
}

engine::Audio& 音频管理器::播放器() const {
    return engine::Audio::current();
}

engine::StoredSettings& 音频管理器::设置() const {
    return 设置_ ? *设置_ : engine::StoredSettings::instance();
}

void 音频管理器::初始化音频组件() {
    播放器().set_music_volume(音乐音量);
    播放器().set_effect_volume(音效音量);
}

void 音频管理器::加载音量设置() {
    // A missing key leaves the member as it is, so a first run starts with music at 0.5 and
    // effects at 1.
    if (设置().has(音乐键)) 音乐音量 = 设置().get_float(音乐键, 音乐音量);
    if (设置().has(音效键)) 音效音量 = 设置().get_float(音效键, 音效音量);
    初始化音频组件();
}

void 音频管理器::播放音乐(const engine::ClipRef& 音乐, float 音量) {
    if (!音乐) return;
    if (音量 >= 0) 音乐音量 = 音量;
    播放器().set_music_volume(音乐音量);
    播放器().play_music(音乐, true);
}

void 音频管理器::停止音乐() {
    播放器().stop_music();
}

void 音频管理器::设置音乐音量(float 音量) {
    音乐音量 = std::clamp(音量, 0.0f, 1.0f);
    播放器().set_music_volume(音乐音量);
    保存音量设置();
}

void 音频管理器::播放音效(const engine::ClipRef& 音效, float 音量) {
    if (!音效) return;
    播放器().play_effect(音效, 音量 >= 0 ? 音量 : 音效音量);
}

void 音频管理器::设置音效音量(float 音量) {
    音效音量 = std::clamp(音量, 0.0f, 1.0f);
    保存音量设置();
}

void 音频管理器::保存音量设置() {
    // Both volumes are written together, whichever setter made the call.
    设置().set_float(音乐键, 音乐音量);
    设置().set_float(音效键, 音效音量);
    设置().flush();
}
