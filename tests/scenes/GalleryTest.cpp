// The Gallery scene drawn headless (its canvas needs the UI, so this test links every library):
// sprites show their tint where they stand, text shows where it is written.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/RenderTestUtil.h"

namespace rt {
namespace {

TEST(Gallery, DrawsSpritesInTheirColoursAndTextWhereItIs) {
    ASSERT_TRUE(Window::OpenHeadless(1280, 720));
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Gallery"));
    engine.RunFrames(5, 1.0f / 60);
    Renderer& renderer = Renderer::Get();
    const Image shot = renderer.Screenshot();
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 720);
    if (const char* out = std::getenv("RAGTUMBLE_TEST_SHOTS")) shot.SavePng(std::string(out) + "/gallery.png");

    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    // The red circle's centre has its tint.
    const Vector3 red = cam->WorldToScreenPoint(GameObject::Find("World/Red Circle")->GetTransform().Position());
    ExpectColorNear(PixelAtScreen(shot, red), Color::FromBytes(0xe7, 0x4c, 0x3c), 0.02f);
    // So does a point half-way to its edge (radius 0.6 units).
    ExpectColorNear(PixelAtScreen(shot, red + Vector3{0, 0.3f * cam->PixelsPerWorldUnit(10), 0}),
                    Color::FromBytes(0xe7, 0x4c, 0x3c), 0.02f);
    // The yellow one beside it.
    const Vector3 yellow = cam->WorldToScreenPoint(GameObject::Find("World/Yellow Circle")->GetTransform().Position());
    ExpectColorNear(PixelAtScreen(shot, yellow), Color::FromBytes(0xf1, 0xc4, 0x0f), 0.02f);

    // The Chinese title: white pixels inside its block, none in the sky just above it.
    const Vector3 title = cam->WorldToScreenPoint(GameObject::Find("World/Title")->GetTransform().Position());
    const float em = 1.1f * cam->PixelsPerWorldUnit(10);
    const Rect block{title.x - 2.2f * em, title.y - 0.6f * em, 4.4f * em, 1.2f * em};
    EXPECT_GT(CountNear(shot, block, Color::White(), 0.1f), 500);
    const Rect above{title.x - 2.2f * em, title.y + 0.8f * em, 4.4f * em, 0.4f * em};
    EXPECT_EQ(CountNear(shot, above, Color::White(), 0.1f), 0);
    // A handful of draw calls for the whole frame, however many objects.
    EXPECT_LE(renderer.LastStats().drawCalls, 24);
}

}  // namespace
}  // namespace rt
