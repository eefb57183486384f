#pragma once
// The one player of music and sound effects for the whole process. It keeps the music and
// effect volumes and stores them as the settings "音乐音量" and "音效音量", so they
// survive a restart. The engine's Audio carries both channels: a looping music channel
// and an effect channel whose one-shots overlap.
#include <string>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/single_instance.h"

namespace engine {
class StoredSettings;
}

class 音频管理器 : public engine::Node, public engine::SingleInstance<音频管理器> {
  public:
    // Volumes are read from and stored to `设置` (the game's stored settings by default).
    explicit 音频管理器(engine::StoredSettings* 设置 = nullptr);

    // The live manager, or nullptr.
    static 音频管理器* 实例() { return live_instance(); }

    float 音乐音量 = 0.5f;
    float 音效音量 = 1.0f;
    // Reveal sounds of red, gold and purple items, and the selling sound.
    engine::ClipRef 出红音效, 出金音效, 出紫音效, 卖出音效;

    void 初始化音频组件();
    void 加载音量设置();
    // A volume >= 0 replaces 音乐音量 until the next change (not stored); -1 keeps it.
    void 播放音乐(const engine::ClipRef& 音乐, float 音量 = -1);
    void 停止音乐();
    void 设置音乐音量(float 音量);
    // A scale >= 0 is used for this one effect; otherwise 音效音量.
    void 播放音效(const engine::ClipRef& 音效, float 音量 = -1);
    void 设置音效音量(float 音量);
    void 保存音量设置();

  protected:
    void awake() override;
    void on_destroy() override;

  private:
    engine::Audio& 播放器() const;
    engine::StoredSettings& 设置() const;

    engine::StoredSettings* 设置_;
};
