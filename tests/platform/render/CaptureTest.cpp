// Drawing into images: exact pixels of known quads, sorting, batching, clipping, culling masks,
// camera order and viewports.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "RenderTestUtil.h"

namespace rt {
namespace {

const Color kSky{0.2f, 0.4f, 0.6f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Window::OpenHeadless(1280, 720));
        engine.NewEmptyScene("T");
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform().SetPosition({0, 0, -10});
        camera = &go->AddComponent<Camera>();
        camera->SetOrthographicSize(1.8f);  // 480 x 360 pixels: 100 pixels per unit
        camera->SetBackgroundColor(kSky);
    }
    // A white square sprite of 1 x 1 units (100 pixels per unit) tinted and scaled.
    SpriteRenderer& Square(const char* name, Vector3 pos, Vector3 scale, Color c, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetLocalScale(scale);
        auto& sr = go->AddComponent<SpriteRenderer>();
        // Each call makes an image of its own, so two squares do not share a texture unless a test
        // gives them the same sprite. White pixels let the tint come out as the exact colour.
        sr.SetSprite(Sprite::FromImage(Image(100, 100, Color::White()), name));
        sr.SetColor(c);
        sr.SetSortingOrder(order);
        return sr;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CaptureTest, KnownQuadLandsOnItsPixels) {
    // 1 x 0.5 units at (-1, 0.5): pixels x 90..190, y (down) 105..155 of 480 x 360.
    Square("q", {-1, 0.5f, 0}, {1, 0.5f, 1}, kRed);
    const Image img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    ASSERT_EQ(img.Width(), 480);
    ASSERT_EQ(img.Height(), 360);
    ExpectColorNear(img.GetPixel(140, 130), kRed, 0.004f);
    // These two points lie one pixel inside opposite corners; the sky points below lie two or more
    // pixels outside each edge. An error of a few pixels in place or size fails, while rounding on
    // the edge itself does not matter.
    ExpectColorNear(img.GetPixel(91, 106), kRed, 0.004f);
    ExpectColorNear(img.GetPixel(189, 154), kRed, 0.004f);
    ExpectColorNear(img.GetPixel(88, 130), kSky, 0.004f);
    ExpectColorNear(img.GetPixel(192, 130), kSky, 0.004f);
    ExpectColorNear(img.GetPixel(140, 103), kSky, 0.004f);
    ExpectColorNear(img.GetPixel(140, 157), kSky, 0.004f);
    ExpectColorNear(img.GetPixel(479, 359), kSky, 0.004f);
    // The capture leaves the camera drawing to the screen as before.
    EXPECT_EQ(camera->TargetTexture(), nullptr);
}

TEST_F(CaptureTest, HalfTransparentTintBlendsOverTheBackground) {
    Square("q", {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 0.5f});
    const Image img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    // Half of white over the sky gives (0.6, 0.7, 0.8), still opaque.
    ExpectColorNear(img.GetPixel(240, 180), Color::Lerp(kSky, Color::White(), 0.5f), 0.01f);
}

TEST_F(CaptureTest, OrderDecidesWhatIsOnTopNotCreation) {
    Square("top", {0, 0, 0}, {1, 1, 1}, kRed, 5);
    // Made last and at the same depth, so it would cover the red square if creation order counted.
    Square("below", {0, 0, 0}, {2, 2, 1}, kGreen, 1);
    const Image img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    ExpectColorNear(img.GetPixel(240, 180), kRed, 0.004f);
    // The red square reaches 50 pixels from the centre and the green one 100, so 80 pixels out
    // only green can show.
    ExpectColorNear(img.GetPixel(240 + 80, 180), kGreen, 0.004f);
}

TEST_F(CaptureTest, SameTextureSpritesBatchIntoOneCall) {
    const auto sprite = Sprite::FromImage(Image(10, 10, Color::White()), "dot");
    for (int i = 0; i < 300; ++i) {
        // Thirty columns by ten rows. x runs from -2 to 2.06 and y from -1.5 to 1.2, inside the
        // view's 2.4 and 1.8, so no quad is lost to culling and the count stays 300.
        auto& sr = Square("s", {-2 + (i % 30) * 0.14f, -1.5f + (i / 30) * 0.3f, 0}, {0.1f, 0.1f, 1}, kRed);
        // Replaces the square's own sprite with the shared one. With 300 separate textures the
        // single draw call could not be expected.
        sr.SetSprite(sprite);
    }
    Renderer::Get().CaptureCamera(*camera, 480, 360);
    EXPECT_EQ(Renderer::Get().LastStats().quads, 300);
    EXPECT_EQ(Renderer::Get().LastStats().drawCalls, 1);
}

TEST_F(CaptureTest, CullingMaskSkipsLayersAndSpritesOffScreenCostNothing) {
    auto& hidden = Square("hidden", {0, 0, 0}, {1, 1, 1}, kRed);
    hidden.GetGameObject().SetLayer(8);
    Square("far away", {50, 0, 0}, {1, 1, 1}, kGreen);
    // Every bit but that of layer 8 stays set, so the hidden square is skipped by its layer and
    // the far one by its place, 50 units away in a view 2.4 units to each side.
    camera->SetCullingMask(~(1u << 8));
    const Image img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    ExpectColorNear(img.GetPixel(240, 180), kSky, 0.004f);
    // Counts both squares: neither may reach the batch, even though the far one would have changed
    // no pixel.
    EXPECT_EQ(Renderer::Get().LastStats().quads, 0);
}

TEST_F(CaptureTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    // At 20 units it covers the main camera's whole view, about 6.4 x 3.6 units, so anything not
    // red comes from the other camera.
    Square("q", {0, 0, 0}, {20, 20, 1}, kRed);
    GameObject* go = GameObject::Create("Overlay camera");
    go->GetTransform().SetPosition({100, 0, -10});  // sees nothing but its background
    auto& inset = go->AddComponent<Camera>();
    inset.SetBackgroundColor(kGreen);
    // Viewports have y up: this one covers x 960 to 1280 and y 540 to 720, which are image rows 0
    // to 179. The point (1200, 60) is inside it, and (900, 60) is just left of it.
    inset.SetViewportRect({0.75f, 0.75f, 0.25f, 0.25f});
    inset.SetDepth(1);
    // The inset must draw after this camera, or the red square would cover its corner.
    camera->SetDepth(0);
    ASSERT_EQ(Camera::AllCameras().front(), camera);
    const Image img = Renderer::Get().Screenshot();
    ExpectColorNear(img.GetPixel(640, 360), kRed, 0.004f);
    ExpectColorNear(img.GetPixel(1200, 60), kGreen, 0.004f);  // top-right quarter
    ExpectColorNear(img.GetPixel(900, 60), kRed, 0.004f);
    EXPECT_EQ(Renderer::Get().LastStats().cameras, 2);
}

TEST_F(CaptureTest, OverlayPaintersDrawAfterCamerasAndClip) {
    Square("q", {0, 0, 0}, {20, 20, 1}, kRed);
    const int handle = Renderer::Get().AddOverlayPainter(0, [](DrawList& list, RenderStats&) {
        list.PushClip({0, 0, 100, 720});
        // The rectangle is 200 wide but the clip only 100, so x = 50 is painted and x = 150 is
        // not. List coordinates have y up while image rows run down, hence 719 - 25 for a point 25
        // pixels above the bottom.
        list.AddRect(nullptr, {0, 0, 200, 50}, {0, 0, 1, 1}, kGreen, {});
        list.PopClip();
    });
    Image img = Renderer::Get().Screenshot();
    ExpectColorNear(img.GetPixel(50, 719 - 25), kGreen, 0.004f);
    ExpectColorNear(img.GetPixel(150, 719 - 25), kRed, 0.004f);  // clipped away
    Renderer::Get().RemoveOverlayPainter(handle);
    // A new screenshot is needed, as the painter's effect shows only in pictures drawn after it is
    // removed.
    img = Renderer::Get().Screenshot();
    ExpectColorNear(img.GetPixel(50, 719 - 25), kRed, 0.004f);
}

TEST_F(CaptureTest, FlipAndTiledDrawModes) {
    // Left half red, right half green.
    Image pic(100, 100, kRed);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) pic.SetPixel(x, y, kGreen);
    auto& sr = Square("q", {0, 0, 0}, {1, 1, 1}, Color::White());
    sr.SetSprite(Sprite::FromImage(pic, "halves"));
    Image img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    // The square spans x 190 to 290, so 215 is in the middle of its left half. The flip swaps the
    // halves and leaves the square in place.
    ExpectColorNear(img.GetPixel(215, 180), kRed, 0.004f);
    sr.SetFlipX(true);
    img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    ExpectColorNear(img.GetPixel(215, 180), kGreen, 0.004f);
    // Tiled over 2.5 x 1 units: tiles repeat and the last one is cut at half.
    sr.SetFlipX(false);
    sr.SetDrawMode(SpriteDrawMode::Tiled);
    sr.SetSize({2.5f, 1});
    img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    // The strip is 250 pixels wide, from x = 115 to 365, and a tile is 100: two whole tiles and
    // one half make three quads.
    EXPECT_EQ(Renderer::Get().LastStats().quads, 3);
    ExpectColorNear(img.GetPixel(240 - 125 + 10, 180), kRed, 0.004f);
    ExpectColorNear(img.GetPixel(240 - 125 + 60, 180), kGreen, 0.004f);
    ExpectColorNear(img.GetPixel(240 - 125 + 110, 180), kRed, 0.004f);
    // This point is 40 pixels into a piece 50 wide. A whole tile squeezed into that space would be
    // green here, so red shows that it is cut.
    ExpectColorNear(img.GetPixel(240 + 125 - 10, 180), kRed, 0.004f);   // the cut tile shows its left half
    ExpectColorNear(img.GetPixel(240 + 125 + 5, 180), kSky, 0.004f);
}

TEST_F(CaptureTest, GridMaterialDrawsCellLines) {
    auto& grid = Square("grid", {0, 0, 0}, {1, 1, 1}, Color::White());
    grid.SetMaterial(SpriteMaterial::Grid);
    grid.SetSize({2, 2});
    grid.SetTiling({4, 4});  // lines every half unit = 50 pixels
    const Image img = Renderer::Get().CaptureCamera(*camera, 480, 360);
    // Four cells have five borders, so there are five lines each way and ten quads in all.
    EXPECT_EQ(Renderer::Get().LastStats().quads, 10);
    // The middle line, 1.5 pixels wide about x = 240, fills one or two pixel columns.
    EXPECT_TRUE(ColorNear(img.GetPixel(239, 200), Color::White(), 0.01f) || ColorNear(img.GetPixel(240, 200), Color::White(), 0.01f))
        << img.GetPixel(238, 200).r << " " << img.GetPixel(239, 200).r << " " << img.GetPixel(240, 200).r << " " << img.GetPixel(241, 200).r;
    // Half a cell, 25 pixels, from the middle lines at x = 240 and y = 180, so no line is near.
    ExpectColorNear(img.GetPixel(265, 205), kSky, 0.004f);               // inside a cell
    ExpectColorNear(img.GetPixel(190 - 5, 200), kSky, 0.004f);           // outside the grid
}

}  // namespace
}  // namespace rt
