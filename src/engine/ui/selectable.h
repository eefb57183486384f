#pragma once
// The base of the controls (button, toggle, slider, dropdown, input field): an image
// (its background) that can be switched off, and tints its target graphic — itself
// unless set — by state: normal, highlighted under the pointer, pressed, disabled.
#include "engine/ui/image.h"

namespace engine {

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Image {
  public:
    explicit Selectable(std::string name = {});

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    // Interactable itself and inside interactable canvas groups.
    bool is_interactable() const { return interactable_ && interactable_in_hierarchy(); }

    Graphic* target_graphic() const;
    void set_target_graphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& colors);

    bool is_pressed() const { return pressed_; }
    bool is_hovered() const { return hovered_; }

  protected:
    void on_pointer_down(PointerEvent& e) override;
    void on_pointer_up(PointerEvent& e) override;
    void on_pointer_enter(PointerEvent& e) override;
    void on_pointer_exit(PointerEvent& e) override;
    void on_disable() override;
    void update(float dt) override;
    void refresh_tint();

  private:
    bool interactable_ = true;
    bool pressed_ = false, hovered_ = false;
    ColorBlock colors_;
    WidgetRef target_;
    bool target_is_self_ = true;
};

}  // namespace engine
