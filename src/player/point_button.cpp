/*
 * A press adds one point at once and starts the rhythm, which each update then asks whether
 * another point is due.
 */
#include "player/point_button.h"

#include "engine/time.h"
#include "player/reincarnation_panel.h"

加点按钮::加点按钮(std::string name) : 按住按钮(std::move(name)) {}

void 加点按钮::开始按住() {
    节奏.按下(engine::Time::since_start());
    加一点();
}

void 加点按钮::结束按住() {
    节奏.松开();
}

void 加点按钮::update(float dt) {
    按住按钮::update(dt);
    if (节奏.推进(engine::Time::since_start(), dt)) 加一点();
}

void 加点按钮::加一点() {
    if (attributePanel && 是否为增加按钮) attributePanel->增加属性(属性类型);
}
