#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a corner; the
// number of columns follows the width unless a fixed column or row count is set.
#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace rt {

class GridLayoutGroup final : public LayoutGroup {
    RT_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s) { _cellSize = s; }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 s) { _spacing = s; }
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner c) { _startCorner = c; }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis a) { _startAxis = a; }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint c, int count = 2) { _constraint = c; _constraintCount = count < 1 ? 1 : count; }
    int ConstraintCount() const { return _constraintCount; }

    void Arrange() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    void Fields(FieldVisitor& v) override;

private:
    // Columns (axis 0) or rows (axis 1) the content needs; `preferred` picks the preferred count.
    int Cells(int axis, bool preferred) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace rt
