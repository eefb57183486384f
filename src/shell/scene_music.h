#pragma once
// A scene's music: when the scene builds it, one clip of its list, picked uniformly,
// starts on the audio manager's music channel at the current music volume.
#include <vector>

#include "engine/audio.h"
#include "engine/node.h"

class 播放背景音乐 : public engine::Node {
  public:
    explicit 播放背景音乐(std::vector<engine::ClipRef> 背景音乐 = {});

    std::vector<engine::ClipRef> 背景音乐;

  protected:
    void awake() override;
};
