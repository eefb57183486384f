/*
 * Works out a column count from the constraint, then places equal cells row by row. content_size()
 * and arrange() both go through columns() and block_size(), so the measured size and the placed
 * block follow the same rules.
 */
#include "engine/ui/grid_layout.h"

#include <cmath>

namespace engine {

int GridLayout::columns(std::size_t n, float inner_width) const {
    int count = static_cast<int>(n);
    switch (constraint_) {
        case GridConstraint::fixed_column_count:
            return constraint_count_;
        case GridConstraint::fixed_row_count:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (count + constraint_count_ - 1) / constraint_count_);
        case GridConstraint::flexible:
            break;
    }
    // The last column needs no spacing after it, hence the extra spacing.x: width 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down.
    float step = cell_size_.x + spacing_.x;
    int fit =
        step > 0 ? static_cast<int>(std::floor((inner_width + spacing_.x + 0.001f) / step)) : 1;
    return std::max(1, fit);
}

Vec2 GridLayout::block_size(std::size_t n, float inner_width) const {
    if (n == 0) return {};
    int cols = columns(n, inner_width);
    int used_cols = std::min(cols, static_cast<int>(n));
    int rows = (static_cast<int>(n) + cols - 1) / cols;
    return {used_cols * cell_size_.x + (used_cols - 1) * spacing_.x,
            rows * cell_size_.y + (rows - 1) * spacing_.y};
}

Vec2 GridLayout::content_size(const std::vector<Widget*>& children) const {
    Padding p = padding();
    return block_size(children.size(), size().x - p.left - p.right);
}

void GridLayout::arrange(const std::vector<Widget*>& children, Vec2 inner) {
    int cols = columns(children.size(), inner.x);
    Vec2 start = aligned_offset(block_size(children.size(), inner.x), inner);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
        put(*children[i],
            {start.x + col * (cell_size_.x + spacing_.x),
             start.y + row * (cell_size_.y + spacing_.y)},
            cell_size_);
    }
}

}  // namespace engine
