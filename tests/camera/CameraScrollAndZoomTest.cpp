// The editor camera: drag threshold, the scroll area, zoom steps, scroll zones and pinches.
#include <gtest/gtest.h>

#include "camera/CameraScrollAndZoom.h"
#include "camera/CameraScrollZoneCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerEvents.h"

namespace rt::test {
namespace {

// At the starting size of 10 a world unit covers 720 / (2 * 10) = 36 pixels, which is what Ppu
// returns until a test zooms.
constexpr int W = 1520, H = 720;

class CameraScrollAndZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen and Input are given the same size, so that pointer pixels and the camera's
        // projection agree.
        Screen::SetSize(W, H);
        Input::SetScreenSize(W, H);
        engine.NewEmptyScene("Editor");
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform().SetPosition({0, 0, -100});
        cam = &go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(10);
        scroll = &go->AddComponent<CameraScrollAndZoom>();
        scroll->SetMinZoom(1);
        scroll->SetMaxZoom(100);
        // The pointer rests released at the centre for one frame, so the first press in a test
        // starts from a known position.
        Input::SimulateMouse({W / 2.0f, H / 2.0f}, false);
        Frame();
    }
    void Frame() { engine.RunFrames(1, 1.0f / 60); }
    // Each call is one frame, so a series of calls is a drag and the scroller sees every position
    // in turn.
    void Mouse(Vector2 p, bool down) {
        Input::SimulateMouse(p, down);
        Frame();
    }
    // Screen pixels per world unit at the camera's size.
    float Ppu() const { return H / (2 * cam->OrthographicSize()); }
    Vector3 At() const { return cam->GetTransform().Position(); }

    Engine engine;
    Camera* cam = nullptr;
    CameraScrollAndZoom* scroll = nullptr;
};

TEST_F(CameraScrollAndZoomTest, APressWithinTheThresholdNeverScrollsADragFollowsThePointer) {
    const Vector2 c{W / 2.0f, H / 2.0f};
    Mouse(c, true);
    // Holding 10 pixels off for 30 frames shows that time alone does not turn a press into a drag.
    for (int i = 0; i < 30; ++i) Mouse(c + Vector2{10, 0}, true);
    EXPECT_EQ(At(), (Vector3{0, 0, -100}));
    // The pointer ends 10 + 2 * 36 = 82 pixels from the press, yet the camera moves 2 units, not
    // 2.28: the 10 pixels spent below the threshold are not made up.
    Mouse(c + Vector2{10 + 2 * Ppu(), 0}, true);
    // From the threshold on, the camera goes the other way by what the pointer moved.
    EXPECT_NEAR(At().x, -2, 1e-3f);
    EXPECT_FLOAT_EQ(At().z, -100);
    Mouse(c, false);
}

TEST_F(CameraScrollAndZoomTest, TheCameraStopsAtTheEdgeOfItsArea) {
    // The area is a corner and a size, so it spans -5 to 5 on both axes. The drag asks for 20
    // units, and the camera's centre stops at 5 even though its view reaches further.
    scroll->SetScrollArea({-5, -5, 10, 10});
    const Vector2 c{W / 2.0f, H / 2.0f};
    Mouse(c, true);
    Mouse(c + Vector2{-20 * Ppu(), -20 * Ppu()}, true);
    EXPECT_NEAR(At().x, 5, 1e-4f);
    EXPECT_NEAR(At().y, 5, 1e-4f);
    Mouse(c, false);
}

TEST_F(CameraScrollAndZoomTest, ZoomStepsGrowTowardsTheFarLimit) {
    scroll->SetIsZoomToCursor(false);
    struct Case { float from, amount, expected; };
    // The expected values fit a step of amount * (1 + 2t), where t is how far from + amount lies
    // between the limits 1 and 100. From 1 by 1, t is 1/99 and the result 2.0202; from 99 by -1, t
    // is 97/99, the step 2.9596 and the result 96.0404. The last two cases run into a limit and
    // stop there.
    for (const Case& k : {Case{1, 1, 2.0202f}, Case{99, -1, 96.0404f}, Case{1, -1, 1}, Case{99, 5, 100}}) {
        scroll->SetZoom(k.from);
        scroll->Zoom(k.amount);
        EXPECT_NEAR(scroll->GetZoom(), k.expected, 1e-3f) << k.from << " by " << k.amount;
    }
    scroll->SetIsLinearZoomSpeed(true);
    scroll->SetZoom(50);
    scroll->Zoom(3);
    EXPECT_FLOAT_EQ(scroll->GetZoom(), 53);
    scroll->SetZoomType(CameraZoomType::PositionZ);
    // In this mode the zoom is the camera's z, so the minimum goes below zero first to bring -40
    // inside the limits.
    scroll->SetMinZoom(-200);
    scroll->SetZoom(-40);
    EXPECT_FLOAT_EQ(At().z, -40);
}

TEST_F(CameraScrollAndZoomTest, AWheelNotchZoomsKeepingThePointOnThePointerInPlace) {
    // The pointer is off centre in x, since a zoom about the screen's centre would keep a central
    // point in place anyway.
    const Vector2 p{W * 0.75f, H * 0.5f};
    Mouse(p, false);
    const Vector3 before = cam->ScreenToWorldPoint({p.x, p.y, 0});
    Input::SimulateWheel({0, -1});
    Frame();
    EXPECT_GT(cam->OrthographicSize(), 10);
    const Vector3 after = cam->ScreenToWorldPoint({p.x, p.y, 0});
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

TEST_F(CameraScrollAndZoomTest, ADragThatStartsOutsideTheZoneNeverScrolls) {
    auto& zone = GameObject::Create("Zone")->AddComponent<CameraScrollZoneCollider>();
    scroll->SetScrollZoneCollider(&zone);
    PointerEventData e;
    const Vector2 c{W / 2.0f, H / 2.0f};
    Mouse(c, true);
    // Enter and exit are called by hand, so the test decides when the pointer counts as inside.
    // Here it enters after the press, and the drag stays refused although it goes on inside the
    // zone.
    zone.OnPointerEnter(e);
    Mouse(c + Vector2{200, 0}, true);
    Mouse(c + Vector2{300, 0}, true);
    EXPECT_EQ(At(), (Vector3{0, 0, -100}));
    Mouse(c, false);
    // Started inside, it scrolls until the pointer leaves.
    Mouse(c, true);
    Mouse(c + Vector2{200, 0}, true);
    const float x = At().x;
    EXPECT_LT(x, 0);
    zone.OnPointerExit(e);
    Mouse(c + Vector2{400, 0}, true);
    EXPECT_FLOAT_EQ(At().x, x);
    Mouse(c, false);
}

TEST_F(CameraScrollAndZoomTest, PinchingZoomsAndANewFingerCausesNoJump) {
    scroll->SetIsZoomToCursor(false);
    Input::SimulateTouch(0, {600, 360}, TouchPhase::Began);
    Frame();
    Input::SimulateTouch(1, {900, 360}, TouchPhase::Began);
    Frame();
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 10) << "the second finger only sets the pinch distance";
    // The fingers go from 300 to 400 pixels apart, and only this change may alter the size.
    Input::SimulateTouch(1, {1000, 360}, TouchPhase::Moved);
    Frame();
    EXPECT_LT(cam->OrthographicSize(), 10) << "spreading the fingers zooms in";
    // Both fingers are lifted before the test ends, so that the static Input is not left with a
    // held touch.
    Input::SimulateTouch(0, {600, 360}, TouchPhase::Ended);
    Input::SimulateTouch(1, {1000, 360}, TouchPhase::Ended);
    Frame();
    Frame();
}

}  // namespace
}  // namespace rt::test
