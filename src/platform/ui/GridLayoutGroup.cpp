/*
 * Measures and places children in a grid of equal cells. MinSize() and PreferredSize() turn a
 * count from Cells() into a length, while Arrange() derives columns and rows from the present size
 * and writes each child's position and size. In flexible mode the row count depends on the present
 * width, so the width must be settled before heights are asked for.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace rt {

RT_REGISTER_COMPONENT(GridLayoutGroup)

namespace {
// Division rounded up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
int CeilDiv(int n, int d) { return d <= 0 ? n : (n + d - 1) / d; }
}  // namespace

int GridLayoutGroup::Cells(int axis, bool preferred) const {
    const int count = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        if (_constraint == Constraint::FixedColumnCount) return _constraintCount;
        if (_constraint == Constraint::FixedRowCount) return CeilDiv(count, _constraintCount);
        // The preferred flexible grid is about square: 10 children give ceil(3.16) = 4 columns.
        // The minimum is a single column.
        return preferred ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))) : 1;
    }
    if (_constraint == Constraint::FixedColumnCount) return CeilDiv(count, _constraintCount);
    if (_constraint == Constraint::FixedRowCount) return _constraintCount;
    // As many rows as the columns that fit the present width need.
    const float width = Self().Size().x;
    // n cells have only n - 1 gaps, so one spacing is added to the room before dividing by cell
    // plus spacing. With 320 of room, cells of 100 and spacing 10, that is 330 / 110 = 3 columns;
    // the 0.001 keeps rounding from losing the last one.
    const int columns =
        std::max(1, static_cast<int>(std::floor((width - _padding.Horizontal() + _spacing.x + 0.001f) /
                                                (_cellSize.x + _spacing.x))));
    return CeilDiv(count, columns);
}

float GridLayoutGroup::MinSize(int axis) const {
    const int n = Cells(axis, false);
    // Takes off the spacing after the last cell: 3 cells of 100 with spacing 10 need 330 - 10 =
    // 320 plus padding.
    return axis == 0 ? _padding.Horizontal() + (_cellSize.x + _spacing.x) * n - _spacing.x
                     : _padding.Vertical() + (_cellSize.y + _spacing.y) * n - _spacing.y;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = Cells(axis, true);
    return axis == 0 ? _padding.Horizontal() + (_cellSize.x + _spacing.x) * n - _spacing.x
                     : _padding.Vertical() + (_cellSize.y + _spacing.y) * n - _spacing.y;
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Vector2 size = Self().Size();

    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = _cellSize.x + _spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - _padding.Horizontal() + _spacing.x + 0.001f) /
                                                               (_cellSize.x + _spacing.x))));
        cellsY = _cellSize.y + _spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - _padding.Vertical() + _spacing.y + 0.001f) /
                                                               (_cellSize.y + _spacing.y))));
    }

    // The corner's value holds two choices: the remainder is 1 for right, the quotient 1 for
    // lower. LowerLeft = 2 gives cornerX 0 and cornerY 1.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only cells in use count towards the aligned block: 3 children with room for 5 columns
        // give actualX = 3, so no empty columns push the block aside.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                           actualY * _cellSize.y + (actualY - 1) * _spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (_startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the used block, not the available room: with actualX = 3, column 0
        // becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("cellSize", _cellSize);
    v("spacing", _spacing);
    v("startCorner", _startCorner);
    v("startAxis", _startAxis);
    v("constraint", _constraint);
    v("constraintCount", _constraintCount);
}

}  // namespace rt
