#pragma once
// Fades and locks a subtree: its alpha multiplies down the tree (nested groups multiply),
// `interactable` false makes the controls inside ignore the pointer, `blocks_raycasts`
// false lets raycasts pass through everything inside.
#include "engine/ui/widget.h"

namespace engine {

class CanvasGroup : public Widget {
  public:
    explicit CanvasGroup(std::string name = {}) : Widget(std::move(name)) {}

    float alpha() const { return alpha_; }
    void set_alpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool blocks_raycasts() const { return blocks_raycasts_; }
    void set_blocks_raycasts(bool on) { set_placement(blocks_raycasts_, on); }

    float group_alpha() const override { return alpha_; }
    bool group_blocks_raycasts() const override { return blocks_raycasts_; }
    bool group_interactable() const override { return interactable_; }

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
};

}  // namespace engine
