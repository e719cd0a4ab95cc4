/*
 * Checks how a scroll view moves its content when dragged, flicked, wheeled or set by code. The
 * fixture builds a masked view over a list whose height comes from its items, so layout has to run
 * before the scroll range is known. Most checks read the content's anchored position, which is 0
 * at the start and grows to the hidden length at the end. A horizontal row, built apart from the
 * fixture, repeats the main checks sideways, where the position runs negative.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace rt::test {
namespace {

// A 300 x 400 view over a column of 20 items of 100: 1600 of content hidden below.
class ScrollView : public UiTest {
protected:
    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        view = MakeBox(canvas, "View", {760, 360}, {300, 400});
        view->AddComponent<UiImage>();
        view->AddComponent<RectMask2D>();
        GameObject* content = GameObject::Create("Content", view);
        RectTransform& rt = content->AddComponent<RectTransform>();
        // The content is tied to the view's top edge and as wide as the view, and the top pivot
        // makes it grow downwards. Its height starts at 0 and is left to the fitter.
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, 0});
        content->AddComponent<VerticalLayoutGroup>();
        content->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) MakeBox(content, "Item" + std::to_string(i), {0, 0}, {300, 100})->AddComponent<UiImage>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->SetContent(&rt);
        contentRect = &rt;
        // Lays out the items, so the content is 20 * 100 = 2000 high before a test reads or drags
        // it.
        Frame();
    }
    // How far the list is scrolled: 0 shows the top, 1600 the last item, and a negative value
    // means the top has been pulled down.
    float Y() const { return contentRect->AnchoredPosition().y; }
    // Drags from `from` by `step` per frame for `frames` frames, and lets go unless told not to.
    void Flick(Vector2 from, Vector2 step, int frames, bool release = true) {
        MouseTo(from);
        MouseButton(true);
        // Positions are counted from the start, so the whole drag is step * frames. With release
        // false the button stays down and the caller has to let go.
        for (int i = 1; i <= frames; ++i) MouseTo(from + step * static_cast<float>(i));
        if (release) MouseButton(false);
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* contentRect = nullptr;
};

TEST_F(ScrollView, InertiaGlidesOnThenSettlesInsideTheBounds) {
    EXPECT_EQ(contentRect->Size().y, 2000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "starts at the top";

    // The content follows the finger from where the drag began (past the 10 pixel threshold).
    Flick({760, 250}, {0, 20}, 6, false);
    // The finger moved 120, but the first step of 20 goes into starting the drag, so the content
    // follows the other five: 5 * 20 = 100.
    EXPECT_NEAR(Y(), 100, 1e-3);
    MouseButton(false);
    const float released = Y();
    EXPECT_GT(scroll->Velocity().y, 0);
    Frame(30);
    EXPECT_GT(Y(), released + 50) << "it glides on after the release";
    Frame(600);
    // Exactly zero: the glide has to come to a stop, not just fade to a tiny speed.
    EXPECT_EQ(scroll->Velocity(), Vector2{});
    EXPECT_GE(Y(), 0);
    EXPECT_LE(Y(), 1600);

    // A hard flick towards the end overshoots and is pulled back to the last item.
    for (int i = 0; i < 4; ++i) Flick({760, 200}, {0, 60}, 5);
    // By the same count, each flick drags the content 300 - 60 = 240, so four give 960. The glide
    // has to cover the rest and the spring has to bring any overshoot back.
    Frame(600);
    EXPECT_NEAR(Y(), 1600, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3);
    EXPECT_EQ(scroll->Velocity(), Vector2{});
}

TEST_F(ScrollView, ElasticEdgeGivesLessThanTheFingerAndSpringsBack) {
    MouseTo({760, 400});
    MouseButton(true);
    // Dragging down at the top of the list pushes Y below 0, where the elastic edge takes over.
    MouseTo({760, 340});
    MouseTo({760, 300});  // pulling the top down by 100
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -100) << "past the edge the content lags the finger";
    MouseButton(false);
    Frame(120);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollView, ClampedContentNeverLeavesTheView) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    MouseTo({760, 400});
    MouseButton(true);
    MouseTo({760, 340});
    EXPECT_EQ(Y(), 0);
    MouseButton(false);
    for (int i = 0; i < 4; ++i) Flick({760, 200}, {0, 60}, 5);
    // Looks at every frame and not just the last, since an overshoot that was pulled back would be
    // gone by the end. ASSERT stops at the first frame that breaks a bound.
    for (int i = 0; i < 200; ++i) {
        Frame();
        ASSERT_LE(Y(), 1600 + 1e-3f);
        ASSERT_GE(Y(), 0);
    }
    EXPECT_NEAR(Y(), 1600, 1e-3);
}

TEST_F(ScrollView, NormalizedPositionAndWheel) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 1600, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The normalized position counts from the bottom, so Y = (1 - 0.25) * 1600 = 1200. No frame is
    // run: the setter takes effect at once.
    EXPECT_NEAR(Y(), 1200, 1e-3);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Y(), 0, 1e-3);

    // The wheel acts on what is under the pointer, so the mouse is moved onto the view first.
    MouseTo({760, 360});
    Input::SimulateWheel({0, -1});  // towards the user: further down the list
    Frame();
    EXPECT_NEAR(Y(), scroll->ScrollSensitivity(), 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - scroll->ScrollSensitivity() / 1600, 1e-4);

    // Items added in this very frame count (a list refilled and scrolled at once).
    for (int i = 0; i < 5; ++i) MakeBox(&contentRect->GetGameObject(), "Extra" + std::to_string(i), {0, 0}, {300, 100});
    // No frame has run since the items were added, so the setter has to redo the layout itself.
    // With 25 items the range is 2500 - 400 = 2100; the old size would give 1600.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 2100, 1e-3);
}

// Uses UiTest directly because the ScrollView fixture builds a vertical list.
TEST_F(UiTest, HorizontalRowScrollsSidewaysOnly) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeBox(canvas, "Row", {760, 360}, {400, 100});
    view->AddComponent<UiImage>();
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", view);
    RectTransform& rt = content->AddComponent<RectTransform>();
    // The content is tied to the view's left edge and as high as the view; its width is left to
    // the fitter.
    rt.SetAnchors({0, 0}, {0, 1});
    rt.SetPivot({0, 0.5f});
    rt.SetSizeDelta({0, 0});
    content->AddComponent<HorizontalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) MakeBox(content, "Tile" + std::to_string(i), {0, 0}, {100, 100})->AddComponent<UiImage>();
    ScrollRect& scroll = view->AddComponent<ScrollRect>();
    scroll.SetContent(&rt);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    Frame();
    EXPECT_EQ(rt.Size().x, 1000);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0) << "starts at the left end";

    MouseTo({760, 360});
    Input::SimulateWheel({0, -1});
    Frame();
    EXPECT_NEAR(rt.AnchoredPosition().x, -scroll.ScrollSensitivity(), 1e-3) << "the wheel moves on to the right";
    MouseButton(true);
    MouseTo({700, 400});
    MouseTo({600, 420});
    // The 40 is the distance the wheel has already moved the content, so it must match the scroll
    // sensitivity. The move to x = 700 starts the drag and the next 100 are followed; the upward
    // part of both moves is ignored.
    EXPECT_NEAR(rt.AnchoredPosition().x, -40 - 100, 1e-3) << "follows the finger from where the drag began";
    MouseButton(false);
    Frame(300);
    EXPECT_EQ(rt.AnchoredPosition().y, 0) << "never moves up or down";
    EXPECT_LT(rt.AnchoredPosition().x, -140) << "glided on";
    // Ten tiles make 1000 in a view of 400, so the content can go at most 600 to the left.
    EXPECT_GE(rt.AnchoredPosition().x, -600 - 1e-3f);
    // Horizontally 1 is the right-hand end, whereas vertically 1 is the top, where the list
    // starts.
    scroll.SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(rt.AnchoredPosition().x, -600, 1e-3);
}

}  // namespace
}  // namespace rt::test
