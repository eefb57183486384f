#pragma once
// A value between min and max set by pressing or dragging along the bar (left = min).
// The bar is this image; the fill image grows from the left up to the value and the
// handle image sits at it.
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class Slider : public Selectable {
  public:
    explicit Slider(std::string name = {});

    float min_value() const { return min_; }
    float max_value() const { return max_; }
    void set_range(float min, float max);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool on);
    float value() const { return value_; }
    void set_value(float v);
    void set_value_without_notify(float v);
    // 0 at min, 1 at max.
    float normalized_value() const;
    void set_normalized_value(float t);

    Image& fill() const { return *fill_; }
    Image& handle() const { return *handle_; }

    Signal<float> on_value_changed;

  protected:
    void on_pointer_down(PointerEvent& e) override;
    void on_drag(PointerEvent& e) override;

  private:
    void apply(float v, bool notify);
    void follow_pointer(Vec2 screen);
    void place_visuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_numbers_ = false;
    Image* fill_;
    Image* handle_;
};

}  // namespace engine
