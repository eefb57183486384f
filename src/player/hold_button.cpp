/*
 * Lets Selectable handle each event first, then starts or ends the hold; 结束按住 can also come
 * without a press, so overrides must tolerate that.
 */
#include "player/hold_button.h"

void 按住按钮::on_pointer_down(engine::PointerEvent& e) {
    Selectable::on_pointer_down(e);
    if (is_interactable()) 开始按住();
}

void 按住按钮::on_pointer_up(engine::PointerEvent& e) {
    Selectable::on_pointer_up(e);
    结束按住();
}

void 按住按钮::on_pointer_exit(engine::PointerEvent& e) {
    Selectable::on_pointer_exit(e);
    结束按住();
}

void 按住按钮::on_disable() {
    Selectable::on_disable();
    结束按住();
}
