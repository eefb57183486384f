/*
 * Keeps interactable, pressed and hovered state and turns it into one tint on the target graphic.
 * Each setter and pointer handler stores its change and then calls refresh_tint, the one place
 * where a state colour is chosen. update calls it again each time it runs.
 */
#include "engine/ui/selectable.h"

namespace engine {

Selectable::Selectable(std::string name) : Image(std::move(name)) {
    receive({PointerKind::down, PointerKind::up, PointerKind::enter, PointerKind::exit});
}

void Selectable::set_interactable(bool on) {
    interactable_ = on;
    refresh_tint();
}

Graphic* Selectable::target_graphic() const {
    if (target_is_self_) return const_cast<Selectable*>(this);
    return dynamic_cast<Graphic*>(target_.get());
}

void Selectable::set_target_graphic(Graphic* graphic) {
    // The old target goes back to white first, or it would keep the last state colour it was
    // given.
    if (Graphic* old = target_graphic()) old->set_tint(Color::white());
    target_is_self_ = graphic == this;
    target_ = graphic;
    refresh_tint();
}

void Selectable::set_colors(const ColorBlock& colors) {
    colors_ = colors;
    refresh_tint();
}

void Selectable::refresh_tint() {
    Graphic* g = target_graphic();
    if (!g) return;
    // The order is a priority: disabled beats pressed, and pressed beats hovered.
    if (!is_interactable())
        g->set_tint(colors_.disabled);
    else if (pressed_)
        g->set_tint(colors_.pressed);
    else if (hovered_)
        g->set_tint(colors_.highlighted);
    else
        g->set_tint(colors_.normal);
}

void Selectable::on_pointer_down(PointerEvent&) {
    pressed_ = is_interactable();
    refresh_tint();
}

void Selectable::on_pointer_up(PointerEvent&) {
    pressed_ = false;
    refresh_tint();
}

void Selectable::on_pointer_enter(PointerEvent&) {
    hovered_ = true;
    refresh_tint();
}

void Selectable::on_pointer_exit(PointerEvent&) {
    hovered_ = false;
    refresh_tint();
}

void Selectable::on_disable() {
    pressed_ = hovered_ = false;
    refresh_tint();
}

void Selectable::update(float) {
    // is_interactable also depends on groups further up, which can change without a call to this
    // object.
    refresh_tint();
}

}  // namespace engine
