/*
 * Checks the arithmetic that turns anchors, pivots and canvas scale into screen rectangles. The
 * scale formula is called directly with screen sizes, while the other tests build a canvas with
 * nested boxes and read back where they land. They also go the other way: a Transform moved by a
 * tween or by code must show up in the anchored position, and then hold when the parent is resized
 * or the object is copied.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestKit.h"
#include "platform/tween/Tweens.h"

namespace rt::test {
namespace {

// Compares within 1e-3 because scaled positions rarely come out exact in floats; the label tells
// which case failed.
void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

TEST(CanvasScalerMaths, ScaleFactorsForScreens) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // For a 2400 x 1080 screen the width ratio is 1.579 and the height ratio 1.5. Match 0 takes
    // the first and match 1 the second; Expand takes the smaller and Shrink the larger, whatever
    // the match value.
    const Vector2 ref{1520, 720};
    const struct {
        Vector2 screen;
        Mode mode;
        float match;
        float want;
    } cases[] = {
        {{1520, 720}, Mode::MatchWidthOrHeight, 0, 1},
        {{3040, 1440}, Mode::MatchWidthOrHeight, 0.5f, 2},
        {{1280, 720}, Mode::MatchWidthOrHeight, 0, 1280.0f / 1520},  // 16:9 follows the width
        {{1280, 720}, Mode::MatchWidthOrHeight, 1, 1},
        {{1280, 720}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(1280.0f / 1520)},  // geometric blend
        {{2400, 1080}, Mode::MatchWidthOrHeight, 0, 2400.0f / 1520},
        {{2400, 1080}, Mode::MatchWidthOrHeight, 1, 1.5f},
        {{2400, 1080}, Mode::Expand, 0, 1.5f},
        {{2400, 1080}, Mode::Shrink, 0, 2400.0f / 1520},
        {{0, 720}, Mode::MatchWidthOrHeight, 0, 1},  // a minimised window keeps a usable scale
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.screen, ref, c.mode, c.match), c.want, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// The empty subclass gives these tests a suite name of their own while keeping UiTest's set-up.
// The scaler test above needs no fixture, as it calls a static function.
class LayoutMaths : public UiTest {};

TEST_F(LayoutMaths, CanvasCoversTheScreenInCanvasUnits) {
    GameObject* canvas = MakeCanvas();
    Screen::SetSize(1280, 720);
    // Applies the new screen size at once, without running a frame; the rectangle and scale are
    // read right after it.
    Canvas::ForceUpdateCanvases();
    const RectTransform& rt = *canvas->GetComponent<RectTransform>();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), 1280.0f / 1520, 1e-5);
    EXPECT_NEAR(rt.Size().x, 1520, 1e-2) << "match 0 keeps the reference width";
    // The scale of 0.842 makes 720 pixels worth 855 canvas units, taller than the reference
    // height.
    EXPECT_NEAR(rt.Size().y, 720 * 1520.0f / 1280, 1e-2);
    ExpectRect(rt.ScreenRect(), {0, 0, 1280, 720}, "canvas on screen");

    // A box in the top-right corner stays there, at the canvas's scale.
    GameObject* corner = MakeBox(canvas, "Corner", {-50, -25}, {100, 50});
    // The anchored position stays (-50, -25) but now counts from the top-right corner. With the
    // pivot in the middle of a 100 x 50 box, that puts its edges exactly on the screen's edges.
    corner->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    Canvas::ForceUpdateCanvases();
    const float s = 1280.0f / 1520;
    ExpectRect(corner->GetComponent<RectTransform>()->ScreenRect(), {1280 - 100 * s, 720 - 50 * s, 100 * s, 50 * s},
               "corner box");
}

TEST_F(LayoutMaths, AnchorsAndPivotsPlaceChildrenInTheParent) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeBox(canvas, "Parent", {600, 400}, {400, 200});  // corners (400,300)-(800,500)
    // The size is the span between the anchors plus sizeDelta. The pivot lands at its own fraction
    // of the anchor area, moved by anchoredPosition. In the sixth row the anchors span x 500 to
    // 700 and y 300 to 400, so with pivot (0, 0) and an offset of 5 the box starts at (505, 305)
    // and measures 200 x 100.
    const struct {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect want;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {550, 375, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {410, 320, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {690, 430, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {410, 320, 380, 160}},  // stretched, inset
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {400, 470, 400, 30}},          // a top bar
        {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {0, 0}, {505, 305, 200, 100}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {500, 400, 100, 50}},  // pivot at its corner
    };
    int i = 0;
    for (const auto& c : cases) {
        GameObject* child = GameObject::Create("Child" + std::to_string(i++), parent);
        RectTransform& rt = child->AddComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        // Read with no frame in between, so the setters alone must bring the rectangle up to date.
        ExpectRect(rt.ScreenRect(), c.want, child->Name());
    }
    // Offsets of the stretched child are its insets from the anchors, and set them back.
    RectTransform& stretched = *parent->FindChild("Child3")->GetComponent<RectTransform>();
    EXPECT_EQ(stretched.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(stretched.OffsetMax(), (Vector2{-10, -20}));
    stretched.SetOffsetMin({0, 0});
    stretched.SetOffsetMax({-100, 0});
    // The right edge moves to 800 - 100 = 700 while the left one sits on the parent's edge, which
    // leaves a width of 300.
    ExpectRect(stretched.ScreenRect(), {400, 300, 300, 200}, "new offsets");
}

TEST_F(LayoutMaths, DirectMovesWinAndParentResizesKeepTheAnchoring) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeBox(canvas, "Parent", {600, 400}, {400, 200});
    GameObject* child = MakeBox(parent, "Child", {-20, 0}, {40, 40});
    RectTransform& rt = *child->GetComponent<RectTransform>();
    rt.SetAnchors({1, 0.5f}, {1, 0.5f});  // hangs on the parent's right edge
    rt.SetAnchoredPosition({-20, 0});
    EXPECT_EQ(rt.ScreenRect().center(), (Vector2{780, 400}));

    // A tween (or game code) moves the Transform itself: the rectangle follows and keeps it.
    Tweens::LocalMoveX(child->GetTransform(), child->GetTransform().LocalPosition().x - 100, 0.1f);
    // The tween takes 0.1 s, about 6 frames, so 12 leave it well finished.
    Frame(12);
    EXPECT_NEAR(rt.AnchoredPosition().x, -120, 1e-3);
    EXPECT_NEAR(rt.ScreenRect().center().x, 680, 1e-3);

    // The parent grows to the right: the child stays 120 in from that edge.
    parent->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    Frame();
    // The parent grows about its centre, from 400-800 to 300-900. The child hangs on the right
    // edge, now at 900, so it moves from 680 to 780.
    EXPECT_NEAR(rt.ScreenRect().center().x, 900 - 120, 1e-3);

    // A copy stands where the original stands.
    child->GetTransform().SetLocalPosition(child->GetTransform().LocalPosition() + Vector3{0, 30, 0});
    // No frame has run since the move by 30, so the copy must pick up the moved Transform, not the
    // last rectangle laid out.
    GameObject* copy = Instantiate(*child, parent);
    Frame();
    EXPECT_EQ(copy->GetComponent<RectTransform>()->ScreenRect(), rt.ScreenRect());
    EXPECT_NEAR(rt.AnchoredPosition().y, 30, 1e-3);
}

}  // namespace
}  // namespace rt::test
