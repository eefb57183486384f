#pragma once
// A button that reacts only to clicks on the opaque pixels of its picture (alpha above
// 0.1), so a diamond-shaped picture makes a diamond-shaped button.
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/signal.h"

class DiamondButton : public engine::Image {
  public:
    explicit DiamondButton(std::string name = "DiamondButton");

    engine::Signal<> onDiamondClick;

    // Whether the click lands on the picture where it is opaque.
    bool IsClickOnValidArea(const engine::PointerEvent& eventData) const;

  protected:
    void on_pointer_click(engine::PointerEvent& eventData) override;
};
