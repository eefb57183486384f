/*
 * Hands one random clip of the list to the audio manager when the node wakes, so the manager has
 * to exist by then; without one, or with an empty list, nothing starts.
 */
#include "shell/scene_music.h"

#include "engine/random.h"
#include "shell/audio_manager.h"

播放背景音乐::播放背景音乐(std::vector<engine::ClipRef> 背景音乐)
    : Node("播放背景音乐"), 背景音乐(std::move(背景音乐)) {}

void 播放背景音乐::awake() {
    auto* 管理器 = 音频管理器::实例();
    if (!管理器 || 背景音乐.empty()) return;
    const int 序号 = engine::random::range(0, static_cast<int>(背景音乐.size()));
    管理器->播放音乐(背景音乐[static_cast<std::size_t>(序号)], -1);
}
