#pragma once
// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Toggle;

class ToggleGroup : public Widget {
  public:
    explicit ToggleGroup(std::string name = {}) : Widget(std::move(name)) {}
    ~ToggleGroup() override;

    bool allow_switch_off() const { return allow_switch_off_; }
    void set_allow_switch_off(bool on) { allow_switch_off_ = on; }
    // The toggle that is on, or nullptr.
    Toggle* active_toggle() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    // A member was switched on: the others go off.
    void turned_on(Toggle* t);

    std::vector<Toggle*> toggles_;
    bool allow_switch_off_ = false;
};

}  // namespace engine
