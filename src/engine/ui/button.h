#pragma once
// A button: on_click runs its listeners when a press and release land on it while it is
// interactable.
//   button.on_click.add_listener([&] { open_panel(); });
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class Button : public Selectable {
  public:
    explicit Button(std::string name = {}) : Selectable(std::move(name)) {
        receive({PointerKind::click});
    }

    Signal<> on_click;

  protected:
    void on_pointer_click(PointerEvent&) override {
        if (is_interactable()) on_click.invoke();
    }
};

}  // namespace engine
