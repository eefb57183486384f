#pragma once
// Puts its children in cells of one size, row by row from the top-left. The number of
// columns follows the width (flexible), or is fixed, or follows a fixed number of rows.
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridConstraint { flexible, fixed_column_count, fixed_row_count };

class GridLayout : public LayoutGroup {
  public:
    explicit GridLayout(std::string name = {}) : LayoutGroup(std::move(name)) {}

    Vec2 cell_size() const { return cell_size_; }
    void set_cell_size(Vec2 s) {
        cell_size_ = s;
        changed();
    }
    Vec2 spacing() const { return spacing_; }
    void set_spacing(Vec2 s) {
        spacing_ = s;
        changed();
    }
    GridConstraint constraint() const { return constraint_; }
    void set_constraint(GridConstraint c) {
        constraint_ = c;
        changed();
    }
    int constraint_count() const { return constraint_count_; }
    void set_constraint_count(int n) {
        constraint_count_ = std::max(n, 1);
        changed();
    }

    // Columns used for this many children in this inner width.
    int columns(std::size_t child_count, float inner_width) const;

  protected:
    Vec2 content_size(const std::vector<Widget*>& children) const override;
    void arrange(const std::vector<Widget*>& children, Vec2 inner) override;

  private:
    Vec2 block_size(std::size_t child_count, float inner_width) const;

    Vec2 cell_size_{100, 100};
    Vec2 spacing_;
    GridConstraint constraint_ = GridConstraint::flexible;
    int constraint_count_ = 2;
};

}  // namespace engine
