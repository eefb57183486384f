#pragma once
// Fits the root UI rectangle into the device's safe area (clear of notches and rounded
// corners), inset by safeAreaOffset on every side, and works out the scale factor of the
// reference layout for the screen: 0 by its width, 1 by its height, 2 by whichever is
// smaller (any other mode: 1). It applies again whenever the safe area, the screen size or
// the scale factor changes.
#include "engine/math.h"
#include "engine/ui/widget.h"

class UISafeAreaAdapter : public engine::Widget {
  public:
    explicit UISafeAreaAdapter(std::string name = "UISafeAreaAdapter") : Widget(std::move(name)) {}

    bool enableSafeArea = true;
    bool enableScale = true;
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    int scaleMode = 2;
    engine::Vec2 safeAreaOffset;
    // The scale factor of the reference layout for the screen, kept up to date here.
    float scaleFactor = 1;

    engine::Rect lastSafeArea;
    engine::Vec2 lastScreenSize;
    float lastScaleFactor = 0;

    void ApplySafeArea();
    void ForceApplySafeArea() { ApplySafeArea(); }

    // The factor by a scale mode on a screen of that size.
    static float 缩放系数(int 模式, engine::Vec2 屏幕, engine::Vec2 参考);
    // Anchors (min, max) in the parent's rect for a safe area inset by an offset.
    static std::pair<engine::Vec2, engine::Vec2> 安全区锚点(engine::Rect 安全区, engine::Vec2 偏移,
                                                            engine::Rect 父区域);

  protected:
    void awake() override { ApplySafeArea(); }
    void update(float dt) override;
};
