/*
 * Redraws the bars from the current player on every update, so no other code has to report a
 * change. update pairs each pool's image and text in one small table and runs the same two calls
 * over it. The widgets it writes to must have been bound by awake first.
 */
#include "inventory/status_bar.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/player_state.h"

float 容器状态面板::填充比例(int 当前, int 上限) {
    if (上限 <= 0) return 0;
    // Casting before the division makes 30 of 120 give 0.25 and not 0. A pool above its maximum,
    // such as 150 of 120, is held at 1 while the text still shows 150/120.
    return std::clamp(static_cast<float>(当前) / static_cast<float>(上限), 0.0f, 1.0f);
}

void 容器状态面板::awake() {
    气血条 = bind<engine::Image>("气血条");
    法力条 = bind<engine::Image>("法力条");
    神识条 = bind<engine::Image>("神识条");
    丹毒条 = bind<engine::Image>("丹毒条");
    气血 = bind<engine::Text>("气血");
    法力 = bind<engine::Text>("法力");
    神识 = bind<engine::Text>("神识");
    丹毒 = bind<engine::Text>("丹毒");
}

void 容器状态面板::update(float) {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    const struct {
        engine::Image* 条;
        engine::Text* 文字;
        int 当前, 上限;
    } 行组[] = {
        {气血条, 气血, 玩家->当前气血, 玩家->气血上限},
        {法力条, 法力, 玩家->当前法力, 玩家->法力上限},
        {神识条, 神识, 玩家->当前神识, 玩家->神识上限},
    };
    for (const auto& 行 : 行组) {
        行.条->set_fill_amount(填充比例(行.当前, 行.上限));
        行.文字->set_text(engine::format("{0}/{1}", 行.当前, 行.上限));
    }
    丹毒条->set_fill_amount(1);
    丹毒->set_text(engine::format("{0}", 玩家->丹毒上限));
}
