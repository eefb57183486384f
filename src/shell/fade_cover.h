#pragma once
// The driver of the scene switch's black cover. The cover darkens by itself when it is
// made (its animator's default clip) and brightens on the trigger "淡出". The cover is a
// group over a full-screen picture, so while it shows it takes every touch.
#include "engine/ui/canvas_group.h"

namespace engine {
class Animator;
}

class 动画控制脚本 : public engine::CanvasGroup {
  public:
    explicit 动画控制脚本(std::string name = "动画控制脚本");

    float fadeInDuration = 0.5f;   // seconds
    float fadeOutDuration = 0.5f;  // seconds
    // The cover's animator (the first one inside it), fetched when the cover is made.
    engine::Animator* anim = nullptr;

    void 淡出();

  protected:
    void awake() override;
};
