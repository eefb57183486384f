#pragma once
// A screen-space overlay: the root of a widget tree drawn over the world. Its rect is the
// reference resolution (1080 × 1920 portrait by default) divided by the UI scale setting,
// scaled uniformly to fit the screen and centred there (letterboxed, never stretched).
// Canvases draw in sort order; a canvas nested in another is part of it, unless it
// overrides sorting, which makes it a layer of its own (a dropdown's open list).
#include "engine/ui/widget.h"

namespace engine {

class Canvas : public Widget {
  public:
    explicit Canvas(std::string name = {});

    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { set_placement(sort_order_, order); }
    bool override_sorting() const { return override_sorting_; }
    void set_override_sorting(bool on) { set_placement(override_sorting_, on); }
    Vec2 reference_resolution() const { return reference_; }
    void set_reference_resolution(Vec2 size) { set_placement(reference_, size); }

    // Canvas units → screen pixels for a top-level canvas on the current screen.
    float scale_factor() const;
    float scale_factor_on(Vec2 screen_size) const;
    // True for a canvas drawn as a layer of its own: top-level, or nested with override.
    bool is_layer() const override;

    // The player's UI scale setting, for every canvas (1 = as designed).
    static float ui_scale();
    static void set_ui_scale(float scale);

    WidgetFrame place(const WidgetFrame* parent, Vec2 screen_size) const override;

  private:
    int sort_order_ = 0;
    bool override_sorting_ = false;
    Vec2 reference_{1080, 1920};
};

}  // namespace engine
