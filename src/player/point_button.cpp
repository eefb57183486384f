#include "player/point_button.h"

#include "engine/time.h"
#include "player/reincarnation_panel.h"

加点按钮::加点按钮(std::string name) : Selectable(std::move(name)) {}

void 加点按钮::on_pointer_down(engine::PointerEvent& e) {
    Selectable::on_pointer_down(e);
    if (!is_interactable()) return;
    节奏.按下(engine::Time::since_start());
    加一点();
}

void 加点按钮::on_pointer_up(engine::PointerEvent& e) {
    Selectable::on_pointer_up(e);
    节奏.松开();
}

void 加点按钮::on_pointer_exit(engine::PointerEvent& e) {
    Selectable::on_pointer_exit(e);
    节奏.松开();
}

void 加点按钮::on_disable() {
    Selectable::on_disable();
    节奏.松开();
}

void 加点按钮::update(float dt) {
    Selectable::update(dt);
    if (节奏.推进(engine::Time::since_start(), dt)) 加一点();
}

void 加点按钮::加一点() {
    if (attributePanel && 是否为增加按钮) attributePanel->增加属性(属性类型);
}
