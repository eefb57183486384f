#pragma once
// A wrapping row layout of its direct children: left to right (or right to left) from the
// top corner, starting a new row, spacingY lower, when the next child would pass maxWidth.
// The first child of a row is always placed, however wide.
#include "engine/ui/widget.h"

enum class ArrangementDirection { LeftToRight = 0, RightToLeft = 1 };

class HorizontalArranger : public engine::Widget {
  public:
    explicit HorizontalArranger(std::string name = "HorizontalArranger")
        : Widget(std::move(name)) {}

    ArrangementDirection direction = ArrangementDirection::LeftToRight;
    float spacingX = 10;
    float spacingY = 10;
    float maxWidth = 500;

    void ArrangeChildren();

  protected:
    void on_enable() override { ArrangeChildren(); }
    // Children come and go and change size: arranging again each frame keeps up with it.
    void update(float) override { ArrangeChildren(); }
};
