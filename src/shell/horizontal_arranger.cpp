/*
 * Places the active child widgets with a cursor that moves sideways by each child's width plus the
 * gap and, on a wrap, drops by the row's tallest child plus spacingY. Nothing is kept between
 * calls, so it can run every frame.
 */
#include "shell/horizontal_arranger.h"

#include <algorithm>

void HorizontalArranger::ArrangeChildren() {
    const bool 向右 = direction == ArrangementDirection::LeftToRight;
    float x = 0, y = 0, rowHeight = 0;
    for (std::size_t i = 0; i < child_count(); ++i) {
        auto* 子 = dynamic_cast<engine::Widget*>(&child(i));
        if (!子 || !子->active_self()) continue;
        const engine::Vec2 角 = 向右 ? engine::Vec2{0, 1} : engine::Vec2{1, 1};
        // Read before the anchors and pivot change and set again afterwards, so the child keeps
        // its size.
        const engine::Vec2 大小 = 子->size();
        子->set_anchors(角, 角);
        子->set_pivot(角);
        子->set_size(大小);
        // With maxWidth 500 and spacingX 10, a second child 240 wide ends at 490 and fits; a third
        // would end at 740 and wraps. Right to left uses the same test with negative x.
        const bool 换行 = 向右 ? x + 大小.x > maxWidth : x - 大小.x < -maxWidth;
        if (x != 0 && 换行) {
            y -= rowHeight + spacingY;
            x = 0;
            rowHeight = 0;
        }
        子->set_anchored_position({x, y});
        x += 向右 ? 大小.x + spacingX : -(大小.x + spacingX);
        rowHeight = std::max(rowHeight, 大小.y);
    }
}
