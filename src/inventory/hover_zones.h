#pragma once
// The zones a dragged item can hover: the discard zone, the rotation zone and the
// auto-scroll zones of a list. Each lights up while an item is dragged over it and takes
// back its own colour when the finger leaves.
#include <string>

#include "engine/ui/image.h"

namespace engine {
class ScrollView;
}

// Shared by the lighting zones: the colour while hovered and the one it had.
class 悬停区域 : public engine::Image {
  public:
    悬停区域(std::string name, engine::Color 悬停颜色);

    engine::Image* 高亮图像;
    engine::Color 悬停颜色;
    engine::Color 原始颜色;

  protected:
    void awake() override;
    void on_disable() override;
    void on_pointer_enter(engine::PointerEvent&) override;
    void on_pointer_exit(engine::PointerEvent&) override;
    // What entering does while an item is dragged, after lighting up.
    virtual void 拖入() {}
};

class 丢弃区域逻辑 : public 悬停区域 {
  public:
    explicit 丢弃区域逻辑(std::string name = "丢弃区域逻辑");
    // Whether a screen point lies in the zone's rectangle.
    bool IsPointInDropZone(engine::Vec2 屏幕点) const;
};

// Each entry while dragging is one quarter-turn toggle of the dragged item.
class 旋转区域逻辑 : public 悬停区域 {
  public:
    explicit 旋转区域逻辑(std::string name = "旋转区域逻辑");

  protected:
    void 拖入() override;
};

// Scrolls a list while a dragged item hovers it.
class 滚动触发区域逻辑 : public engine::Image {
  public:
    explicit 滚动触发区域逻辑(std::string name = "滚动触发区域逻辑");

    engine::ScrollView* 滚动视图 = nullptr;
    float 滚动速度 = 5;  // normalised position per second
    int 方向 = 1;        // +1 towards the top, -1 towards the bottom
    bool 物品在区域内 = false;

  protected:
    void on_disable() override { 物品在区域内 = false; }
    void on_pointer_enter(engine::PointerEvent&) override;
    void on_pointer_exit(engine::PointerEvent&) override;
    void update(float dt) override;
};

// Marks the footprint overlay; it has no behaviour of its own.
class 色图逻辑 : public engine::Image {
  public:
    explicit 色图逻辑(std::string name = "色图逻辑") : Image(std::move(name)) {}
};
