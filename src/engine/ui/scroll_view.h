#pragma once
// A scrollable list: this image (clear by default, so drags anywhere in it scroll)
// holds a viewport that clips, and the viewport holds the content, anchored at the top.
// Dragging moves the content, the mouse wheel scrolls the view under the pointer, and
// the normalised positions say where it is: vertical 1 = top, 0 = bottom; horizontal
// 0 = left, 1 = right. A layout file's children of a scroll view go into its content.
#include "engine/ui/image.h"
#include "engine/ui/signal.h"

namespace engine {

class ScrollView : public Image {
  public:
    explicit ScrollView(std::string name = {});

    Widget& viewport() const { return *viewport_; }
    Widget& content() const { return *content_; }
    // Uses another widget as the content (moved under the viewport); the one made with
    // the view is removed if nothing was put in it.
    void set_content(Widget& content);

    bool vertical() const { return vertical_; }
    void set_vertical(bool on) { vertical_ = on; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool on) { horizontal_ = on; }
    // Units moved per wheel notch.
    float scroll_sensitivity() const { return sensitivity_; }
    void set_scroll_sensitivity(float units) { sensitivity_ = units; }

    float vertical_normalized_position() const;
    void set_vertical_normalized_position(float v);
    float horizontal_normalized_position() const;
    void set_horizontal_normalized_position(float h);

    // Runs with (horizontal, vertical) normalised position when the content moves.
    Signal<Vec2> on_value_changed;

    Widget& children_root() override { return *content_; }

  protected:
    void on_begin_drag(PointerEvent& e) override;
    void on_drag(PointerEvent& e) override;
    void on_scroll(PointerEvent& e) override;

  private:
    struct Extent {
        Rect view, content;  // in the viewport's units
    };
    Extent extent() const;
    // Moves the content by `delta` (viewport units) on the enabled axes, kept in range.
    void move_content(Vec2 delta);
    void set_position(float h, float v, bool notify);
    bool pointer_in_viewport(Vec2 screen, Vec2& local) const;

    Widget* viewport_;
    Widget* content_;
    bool vertical_ = true, horizontal_ = false;
    float sensitivity_ = 60;
    Vec2 drag_pointer_start_, drag_content_start_;
};

}  // namespace engine
