#pragma once
// An on/off control: a box (this image) with a checkmark image shown while on. A click
// flips it, except that the one toggle on in a group stays on unless the group allows
// switching off.
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    explicit Toggle(std::string name = {});
    ~Toggle() override;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    ToggleGroup* group() const { return group_; }
    void set_group(ToggleGroup* group);
    Image& checkmark() const { return *checkmark_; }

    Signal<bool> on_value_changed;

  protected:
    void on_pointer_click(PointerEvent& e) override;

  private:
    friend class ToggleGroup;
    void apply(bool on, bool notify);

    bool is_on_ = false;
    ToggleGroup* group_ = nullptr;
    Image* checkmark_;
};

}  // namespace engine
