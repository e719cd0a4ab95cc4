// Canvases drawn headless: images in their colours under group alpha, clipped by masks, Chinese
// text, a fill table, and a list of tiles drawn in a handful of batches.
#include <gtest/gtest.h>

#include <cmath>

#include "../render/RenderTestUtil.h"
#include "UiTestKit.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextEngine.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "platform/tween/Tweens.h"

namespace rt::test {
namespace {

// Adds up the triangles named by the index list, each as half a cross product. The absolute value
// makes the winding irrelevant, but overlapping triangles count twice, so a fill that doubled back
// on itself would come out too large. An empty list gives 0, the answer wanted for a fill amount
// of 0.
float Area(const std::vector<UiImage::LocalVertex>& v, const std::vector<int>& idx) {
    float a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

class CanvasDrawing : public UiTest {
protected:
    void SetUp() override {
        // At this size a centre given on the bare canvas doubles as a pixel position: "Red" is
        // centred on (200, 200) and sampled there.
        ASSERT_TRUE(Window::OpenHeadless(1520, 720));
        canvas = MakeCanvas();
    }
    UiImage& Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color c) {
        UiImage& img = MakeBox(parent, name, centre, size)->AddComponent<UiImage>();
        img.SetColor(c);
        return img;
    }
    GameObject* canvas = nullptr;
};

TEST_F(CanvasDrawing, FillsCoverTheirShareOfTheRectangle) {
    UiImage& img = Box(canvas, "Timer", {300, 300}, {200, 100}, Color::White());
    img.SetType(UiImage::Type::Filled);
    // The radial amounts are all multiples of 1/8 on purpose. The sweep is measured in uv space,
    // where 45 degrees runs from the middle of a side to a corner, so only at such steps is the
    // share of the area equal to the share of the angle: 0.125 covers 2500 of 20000. An amount
    // such as 0.6 would not fit this check.
    const struct {
        UiImage::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    } cases[] = {
        {UiImage::FillMethod::Horizontal, 0, true, 0.3f},  {UiImage::FillMethod::Horizontal, 1, true, 0.75f},
        {UiImage::FillMethod::Vertical, 1, true, 0.5f},    {UiImage::FillMethod::Radial360, 0, true, 0.125f},
        {UiImage::FillMethod::Radial360, 0, true, 0.25f},  {UiImage::FillMethod::Radial360, 2, false, 0.625f},
        {UiImage::FillMethod::Radial360, 3, true, 0.875f}, {UiImage::FillMethod::Radial360, 1, true, 0},
    };
    for (const auto& c : cases) {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillClockwise(c.clockwise);
        img.SetFillAmount(c.amount);
        std::vector<UiImage::LocalVertex> v;
        std::vector<int> idx;
        img.BuildGeometry(v, idx);
        EXPECT_NEAR(Area(v, idx), 200 * 100 * c.amount, 1) << static_cast<int>(c.method) << " " << c.amount;
    }
    // Radial fills sweep by angle: 0.6 from the top, anticlockwise, ends 216 degrees on.
    img.SetFillMethod(UiImage::FillMethod::Radial360);
    img.SetFillOrigin(2);
    img.SetFillClockwise(false);
    img.SetFillAmount(0.6f);
    {
        std::vector<UiImage::LocalVertex> v;
        std::vector<int> idx;
        img.BuildGeometry(v, idx);
        // Relies on the last vertex being the one where the sweep ends.
        const Vector2 end = v.back().uv;  // uv runs over the rectangle, v down
        // The v axis is flipped so that angles run anticlockwise with y up. Starting at 90 degrees
        // (top), 0.6 * 360 = 216 more gives 306, and atan2 reports that as -54, hence the - 360.
        EXPECT_NEAR(std::atan2(0.5f - end.y, end.x - 0.5f) * kRad2Deg, 90 + 216 - 360, 1e-2);
    }
    // Horizontal from the right keeps the right-hand part, with the matching part of the picture.
    img.SetFillMethod(UiImage::FillMethod::Horizontal);
    img.SetFillOrigin(1);
    img.SetFillAmount(0.25f);
    std::vector<UiImage::LocalVertex> v;
    std::vector<int> idx;
    img.BuildGeometry(v, idx);
    ASSERT_EQ(v.size(), 4u);
    // The box runs from -100 to 100 in local units, so the right-hand quarter starts at 100 - 0.25
    // * 200 = 50, and at 0.75 of the picture. The check expects a left-edge vertex to come first.
    EXPECT_EQ(v[0].position.x, 50);
    EXPECT_EQ(v[0].uv.x, 0.75f);
}

TEST_F(CanvasDrawing, ImagesTextsGroupsAndMasksOnScreen) {
    Box(canvas, "Red", {200, 200}, {100, 100}, {1, 0, 0, 1});
    GameObject* faded = MakeBox(canvas, "Faded", {400, 200}, {100, 100});
    // The group's alpha reaches the child's opaque blue, which then blends half and half with
    // black: hence (0, 0, 0.5) below.
    faded->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Box(faded, "Blue", {50, 50}, {100, 100}, {0, 0, 1, 1});
    GameObject* view = MakeBox(canvas, "View", {760, 360}, {200, 200});
    view->AddComponent<RectMask2D>();
    // Unclipped it would span x 460 to 1060, while the view spans 660 to 860. The count below
    // looks at x 880 to 980, where green would show if the mask did nothing.
    Box(view, "Green", {100, 100}, {600, 100}, {0, 1, 0, 1});  // sticks out both sides
    Text& label = MakeBox(canvas, "Label", {760, 600}, {400, 100})->AddComponent<Text>();
    label.SetText("开始游戏");
    label.SetFontSize(60);
    label.SetAlignment(TextAnchor::MiddleCenter);
    Frame();

    const Image shot = Renderer::Get().Screenshot();
    ExpectColorNear(PixelAtScreen(shot, {200, 200, 0}), {1, 0, 0, 1}, 0.02f);
    ExpectColorNear(PixelAtScreen(shot, {400, 200, 0}), {0, 0, 0.5f, 1}, 0.03f);
    ExpectColorNear(PixelAtScreen(shot, {700, 360, 0}), {0, 1, 0, 1}, 0.02f);
    EXPECT_EQ(CountNear(shot, {880, 330, 100, 60}, {0, 1, 0, 1}, 0.1f), 0) << "clipped outside the view";
    // Without a text engine the label is not checked at all. With one, the first count covers the
    // label's own box, and the second a strip starting 10 above it, which must stay empty.
    if (TextEngine::Available()) {
        EXPECT_GT(CountNear(shot, {560, 550, 400, 100}, Color::White(), 0.1f), 500);
        EXPECT_EQ(CountNear(shot, {560, 660, 400, 50}, Color::White(), 0.1f), 0);
    }
}

TEST_F(CanvasDrawing, AListOfTilesDrawsInAFewBatches) {
    GameObject* list = MakeBox(canvas, "List", {760, 360}, {1000, 600});
    list->AddComponent<RectMask2D>();
    GridLayoutGroup& grid = list->AddComponent<GridLayoutGroup>();
    // (1000 + 10) / 190 gives 5 columns, and 4 rows take 4 * 130 - 10 = 510 of the 600, so all 20
    // tiles lie inside the mask. The grid replaces the 10 x 10 size they are made with.
    grid.SetCellSize({180, 120});
    grid.SetSpacing({10, 10});
    for (int i = 0; i < 20; ++i) {
        GameObject* tile = MakeBox(list, "Tile" + std::to_string(i), {0, 0}, {10, 10});
        tile->AddComponent<UiImage>().SetColor({0.2f, 0.3f, 0.5f, 1});
        Text& t = MakeBox(tile, "Name", {90, 30}, {170, 40})->AddComponent<Text>();
        t.SetText("道具 " + std::to_string(i));
        t.SetFontSize(24);
    }
    Frame();
    // The picture itself is dropped; the draw statistics are read straight after it.
    Renderer::Get().Screenshot();
    // Tiles and names alternate in the hierarchy, so drawing strictly in that order could take up
    // to 40 calls.
    EXPECT_LE(Renderer::Get().LastStats().drawCalls, 4) << "tiles in one batch, their names in another";
}

TEST_F(CanvasDrawing, FadesRunOnUnscaledTimeAndReplaceEachOther) {
    CanvasGroup& group = canvas->AddComponent<CanvasGroup>();
    Time::SetTimeScale(0.2f);
    // At a time scale of 0.2, 15 frames of 1/60 s would advance a scaled fade by only 0.05 s,
    // leaving alpha near 0.9. Unscaled, they make 0.25 s, half of the fade.
    UiTweens::Fade(group, 0, 0.5f).SetUpdate(TweenUpdate::Unscaled).SetEase(Ease::Linear);
    Frame(15);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.05f);
    UiTweens::Fade(group, 1, 0.25f).SetUpdate(TweenUpdate::Unscaled).SetEase(Ease::Linear);
    // The second fade needs 15 frames; the five extra let it finish and leave the active list.
    Frame(20);
    EXPECT_NEAR(group.Alpha(), 1, 1e-4) << "the second fade took over";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The scale is global, so it is put back for whatever runs next. The checks above are EXPECTs,
    // which let the test reach this line even when one of them fails.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace rt::test
