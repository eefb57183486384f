#pragma once
// The size of the window (or headless surface) in pixels and its safe area.
#include "engine/math.h"

namespace engine {

class Screen {
  public:
    static float width();
    static float height();
    static Vec2 size() { return {width(), height()}; }
    // The part of the screen not covered by notches or rounded corners, in pixels,
    // origin at the bottom-left as the widget toolkit counts.
    static Rect safe_area();
    // Pixels per point (Backend::pixel_density): what a physical length is in pixels.
    static float pixel_density();
};

}  // namespace engine
