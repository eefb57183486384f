#include "shell/scene_music.h"

#include "engine/audio_library.h"
#include "engine/random.h"
#include "shell/audio_manager.h"
#include "shell/sound_table.h"

播放背景音乐::播放背景音乐(std::vector<engine::ClipRef> 背景音乐)
    : Node("播放背景音乐"), 背景音乐(std::move(背景音乐)) {}

std::vector<engine::ClipRef> 播放背景音乐::场景音乐(const std::string& 场景名) {
    std::vector<engine::ClipRef> 列表;
    for (const auto& 名 : 声音表::内容().背景音乐(场景名))
        列表.push_back(engine::AudioLibrary::shared().clip(名));
    return 列表;
}

void 播放背景音乐::awake() {
    auto* 管理器 = 音频管理器::实例();
    if (!管理器 || 背景音乐.empty()) return;
    const int 序号 = engine::random::range(0, static_cast<int>(背景音乐.size()));
    管理器->播放音乐(背景音乐[static_cast<std::size_t>(序号)], -1);
}
