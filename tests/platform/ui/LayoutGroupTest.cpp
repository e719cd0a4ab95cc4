/*
 * Checks where layout groups put their children, by building small hierarchies, running a frame so
 * the layout happens, and comparing screen rectangles with positions worked out by hand. The grid
 * tests share a content box with seven tiles and measure from its top-left corner, right and down,
 * the way rows fill. Most changes to a group are followed by a frame before anything is read,
 * since the tests count on the layout being redone there.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace rt::test {
namespace {

class LayoutGroups : public UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        // Content whose top-left corner is at screen (100, 700).
        content = MakeBox(canvas, "Content", {100 + 170, 700 - 150}, {340, 300});
        // The 10 x 10 size is a placeholder that a grid replaces with its cell size.
        for (int i = 0; i < 7; ++i) MakeBox(content, "Tile" + std::to_string(i), {0, 0}, {10, 10});
    }
    Rect TileRect(int i) const {
        return content->FindChild("Tile" + std::to_string(i))->GetComponent<RectTransform>()->ScreenRect();
    }
    // Top-left corner of a tile, measured right and down from the content's top-left corner.
    Vector2 TileCorner(int i) const {
        // Screen y runs upwards, so the top edge is yMax and the distance down is 700 - yMax. The
        // corner (100, 700) is fixed here, so a test that moves or resizes the content must keep
        // that corner in place.
        const Rect r = TileRect(i);
        return {r.x - 100, 700 - r.yMax()};
    }
    GameObject* canvas = nullptr;
    GameObject* content = nullptr;
};

TEST_F(LayoutGroups, GridPlacesCellsRowByRow) {
    GridLayoutGroup& grid = content->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    // The order is left, right, top, bottom: the 10 shifts the columns and the 5 shifts the rows.
    grid.SetPadding({10, 0, 5, 0});
    Frame();
    // (340 - 10 + 10) / 110 = 3 columns.
    for (int i = 0; i < 7; ++i) {
        // Tile 4 is in column 1 of row 1, so its corner is (10 + 110, 5 + 60) = (120, 65).
        EXPECT_EQ(TileCorner(i), (Vector2{10.0f + 110 * (i % 3), 5.0f + 60 * (i / 3)})) << i;
        EXPECT_EQ(TileRect(i).width, 100);
        EXPECT_EQ(TileRect(i).height, 50);
    }

    grid.SetChildAlignment(TextAnchor::UpperCenter);  // 330 of 340 used: 5 to spare on each side
    Frame();
    EXPECT_EQ(TileCorner(0), (Vector2{15, 5}));

    grid.SetChildAlignment(TextAnchor::UpperLeft);
    // Going back to UpperLeft first keeps the spare width on the right. With two columns filled
    // from the right, tile 0 takes x = 10 + 110 = 120 and tile 1 takes 10; tile 6 opens the fourth
    // row at 5 + 3 * 60 = 185.
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    Frame();
    EXPECT_EQ(TileCorner(0), (Vector2{120, 5}));
    EXPECT_EQ(TileCorner(1), (Vector2{10, 5}));
    EXPECT_EQ(TileCorner(6), (Vector2{120, 185}));

    // Inactive tiles leave no gap.
    content->FindChild("Tile1")->SetActive(false);
    Frame();
    // Tile2 moves up into the second place, the left column of the first row.
    EXPECT_EQ(TileCorner(2), (Vector2{10, 5}));
}

TEST_F(LayoutGroups, SwitchedOffGroupLeavesChildrenUntilSwitchedOn) {
    GridLayoutGroup& grid = content->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    Frame();
    // With 3 columns and no spacing the fifth tile stands at (100, 50).
    const Vector2 before = TileCorner(4);
    grid.SetEnabled(false);
    grid.SetCellSize({50, 50});
    Frame();
    EXPECT_EQ(TileCorner(4), before);
    // Switching the group on has to apply the cell size that was set while it was off.
    grid.SetEnabled(true);
    Frame();
    EXPECT_EQ(TileCorner(4), (Vector2{200, 0})) << "6 columns of 50 fit: the fifth tile is in the first row";
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsTheListWithItsRows) {
    GridLayoutGroup& grid = content->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 10});
    grid.SetPadding({10, 0, 5, 5});
    RectTransform& rt = *content->GetComponent<RectTransform>();
    rt.SetPivot({0.5f, 1});  // grows downwards from its top edge
    // Top centre at (270, 700) with a width of 340 keeps the top-left corner at (100, 700), which
    // TileCorner needs.
    rt.SetAnchoredPosition({270, 700});
    content->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frame();
    // Seven tiles in 3 columns make 3 rows. Each counts 50 + 10 and the last gap is taken off
    // again: 5 + 180 - 10 + 5 = 180. The width stays 340 because only the vertical fit is set.
    EXPECT_EQ(rt.Size(), (Vector2{340, 5 + 3 * 60 - 10 + 5}));
    EXPECT_EQ(TileCorner(0), (Vector2{10, 5}));
    for (int i = 7; i < 10; ++i) MakeBox(content, "More" + std::to_string(i), {0, 0}, {10, 10});
    Frame();
    EXPECT_EQ(rt.Size().y, 5 + 4 * 60 - 10 + 5);
}

TEST_F(LayoutGroups, VerticalGroupStacksChildrenWithSpacing) {
    GameObject* column = MakeBox(canvas, "Column", {600, 400}, {300, 400});  // top-left (450, 600)
    VerticalLayoutGroup& v = column->AddComponent<VerticalLayoutGroup>();
    v.SetSpacing(10);
    v.SetPadding({0, 0, 20, 0});
    v.SetChildAlignment(TextAnchor::UpperCenter);
    MakeBox(column, "A", {0, 0}, {100, 30});
    MakeBox(column, "B", {0, 0}, {200, 50});
    Frame();
    const Rect a = column->FindChild("A")->GetComponent<RectTransform>()->ScreenRect();
    const Rect b = column->FindChild("B")->GetComponent<RectTransform>()->ScreenRect();
    // A's top is at 600 - 20 = 580, so its y is 550; B follows 10 lower and ends at 490. Both keep
    // their own size and are centred on x = 600.
    EXPECT_EQ(a, (Rect{550, 550, 100, 30}));
    EXPECT_EQ(b, (Rect{500, 490, 200, 50}));

    // Axis 0 is the horizontal one, so only the widths are taken over.
    v.SetChildControl(0, true);
    v.SetChildForceExpand(0, true);
    Frame();
    EXPECT_EQ(column->FindChild("A")->GetComponent<RectTransform>()->ScreenRect().width, 300)
        << "controlled and expanded children take the full width";
}

}  // namespace
}  // namespace rt::test
