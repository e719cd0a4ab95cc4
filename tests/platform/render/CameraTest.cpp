// Camera conversions between world, viewport and screen points.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"

namespace rt {
namespace {

// One tolerance serves for pixels and world units alike, and for the depth that screen points
// carry in z.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window's 1280 x 720 pixels give the camera its aspect and its pixel rectangle, so
        // the expected numbers below depend on this size.
        ASSERT_TRUE(Window::OpenHeadless(1280, 720));
        engine.NewEmptyScene("T");
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform().SetPosition({2, 1, -10});
        cam = &go->AddComponent<Camera>();
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, OrthographicMapsItsViewOntoTheScreen) {
    cam->SetOrthographicSize(5);
    EXPECT_NEAR(cam->Aspect(), 16.0f / 9.0f, 1e-5f);
    // Size 5 is half the view's height: 10 units over 720 pixels, or 72 pixels per unit. The
    // camera's own x and y land on the centre (640, 360), and z is the distance from the camera, 0
    // - (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint({2, 1, 0}), {640, 360, 10});
    ExpectNear(cam->WorldToScreenPoint({2, 6, 0}), {640, 720, 10});
    // Half the width is 5 * 16 / 9 = 8.89 units, so this is the bottom-left corner; depth is 3 +
    // 10 = 13.
    ExpectNear(cam->WorldToScreenPoint({2 - 5 * 16.0f / 9, -4, 3}), {0, 0, 13});
    ExpectNear(cam->ScreenToWorldPoint({1280, 0, 10}), {2 + 5 * 16.0f / 9, -4, 0});
    ExpectNear(cam->WorldToViewportPoint({2, 6, 0}), {0.5f, 1, 10});
    EXPECT_NEAR(cam->PixelsPerWorldUnit(10), 72, 1e-4f);
    const Ray ray = cam->ScreenPointToRay({0, 720, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    // The ray starts on the near plane, not at the camera, so that distance comes off the 10 units
    // to z = 0.
    ExpectNear(ray.GetPoint(10 - cam->NearClipPlane()), {2 - 5 * 16.0f / 9, 6, 0});
}

TEST_F(CameraTest, RotatedCameraTurnsTheView) {
    cam->SetOrthographicSize(5);
    cam->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    // Camera up is world -x: a point left of the camera appears at the top.
    ExpectNear(cam->WorldToScreenPoint({-3, 1, 0}), {640, 720, 10});
    ExpectNear(cam->ScreenToWorldPoint({640, 720, 10}), {-3, 1, 0});
}

TEST_F(CameraTest, PerspectiveRoundTripsAndRaysLeaveTheEye) {
    cam->SetOrthographic(false);
    cam->SetFieldOfView(60);
    const struct {
        Vector3 world;
    } cases[] = {{{2, 1, 0}}, {{5, -3, 4}}, {{-7, 9, 25}}, {{2.5f, 1.5f, -9}}};
    for (const auto& c : cases) {
        // The screen point keeps the depth in z. Without it the way back would have a whole ray to
        // choose from.
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        ExpectNear(cam->ScreenToWorldPoint(s), c.world, 2e-3f);
    }
    // The top edge at distance d is d * tan(30 degrees) above the axis.
    ExpectNear(cam->ScreenToWorldPoint({640, 720, 10}), {2, 1 + 10 * std::tan(30 * kDeg2Rad), 0});
    const Ray ray = cam->ScreenPointToRay({640, 720, 0});
    ExpectNear(ray.direction, Vector3{0, std::tan(30 * kDeg2Rad), 1}.Normalized());
    // The origin lies on the near plane along a ray tilted by 30 degrees; the cosine turns the
    // slanted distance into depth along the axis.
    EXPECT_NEAR(Vector3::Distance(ray.origin, {2, 1, -10}) * std::cos(30 * kDeg2Rad), cam->NearClipPlane(), 1e-4f);
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelRect) {
    cam->SetViewportRect({0.5f, 0, 0.5f, 0.5f});
    // Half of 1280 x 720 is 640 x 360, starting at x = 640. The view's centre then moves to 640 +
    // 320 = 960 and 0 + 180 = 180.
    EXPECT_EQ(cam->PixelRect(), (Rect{640, 0, 640, 360}));
    ExpectNear(cam->WorldToScreenPoint({2, 1, 0}), {960, 180, 10});
    cam->SetTargetTexture(Texture::CreateTarget(480, 360));
    // Back to the full rectangle, or the width would be half of the texture's 480.
    cam->SetViewportRect({0, 0, 1, 1});
    EXPECT_EQ(cam->PixelWidth(), 480);
    EXPECT_NEAR(cam->Aspect(), 4.0f / 3.0f, 1e-6f);
}

TEST_F(CameraTest, ReplayCurvesFindTheZoomByItsPropertyName) {
    const FloatProperty ortho = FindFloatProperty(*cam, "orthographic size");
    const FloatProperty fov = FindFloatProperty(*cam, "field of view");
    ASSERT_TRUE(ortho && fov);
    ortho.set(7.5f);
    EXPECT_EQ(cam->OrthographicSize(), 7.5f);
    // Writing one property must leave the other at its starting value.
    EXPECT_EQ(fov.get(), 60);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstInDepth) {
    GameObject* other = GameObject::Create("Other");
    auto& second = other->AddComponent<Camera>();
    second.SetDepth(-1);
    // The second camera was made later but has the lower depth, so depth decides, not creation.
    EXPECT_EQ(Camera::Main(), &second);
    cam->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), cam);
    cam->GetGameObject().SetActive(false);
    // An inactive camera does not count even with the tag, so the choice falls back to depth.
    EXPECT_EQ(Camera::Main(), &second);
}

}  // namespace
}  // namespace rt
