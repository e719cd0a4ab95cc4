// Sprites: SVG and PNG assets by path, side-car settings, rasterising per size bucket, loading
// through templates.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateLoader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "RenderTestUtil.h"

namespace rt {
namespace {

// The paths carry no extension. An entry added here has to be vector art at 100 pixels per unit,
// because the loop below expects both of each one.
const char* kArt[] = {"Sprites/Saw", "Sprites/Bomb", "Sprites/Crate", "Sprites/Ramp", "Sprites/Circle", "Sprites/Square", "Sprites/Limb"};

TEST(Sprite, EveryArtFileLoadsWithItsSizeAndSettings) {
    for (const char* path : kArt) {
        const auto s = Sprite::Load(path);
        ASSERT_NE(s, nullptr) << path;
        EXPECT_TRUE(s->IsVector());
        // Comparing pointers shows that both loads share one sprite. The first is still held in s,
        // so this says nothing about a sprite whose last user has gone.
        EXPECT_EQ(Sprite::Load(path), s) << "cached";
        EXPECT_EQ(s->PixelsPerUnit(), 100);
    }
    const auto ramp = Sprite::Load("Sprites/Ramp");
    EXPECT_EQ(ramp->PixelSize(), (Vector2{200, 100}));
    // World size is pixels divided by pixels per unit: 200 / 100 = 2 wide and 100 / 100 = 1 high.
    EXPECT_EQ(ramp->WorldSize(), (Vector2{2, 1}));
    EXPECT_EQ(ramp->Pivot(), (Vector2{0.5f, 0}));  // from Ramp.sprite
    EXPECT_EQ(Sprite::Load("Sprites/Saw")->Pivot(), (Vector2{0.5f, 0.5f}));
}

TEST(Sprite, MissingOrEscapingPathsAreRefused) {
    LogCapture log;
    EXPECT_EQ(Sprite::Load("Sprites/Nothing"), nullptr);
    // A path that climbs out with dots and an absolute one both give null, just as a missing asset
    // does.
    EXPECT_EQ(Sprite::Load("../secret"), nullptr);
    EXPECT_EQ(Sprite::Load("/etc/passwd"), nullptr);
    EXPECT_EQ(Sprite::FromSvgText("<svg", "broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/Nothing"));
}

TEST(Sprite, BucketsRoundUpInQuarterOctaves) {
    // Bucket sizes grow by a factor of 2^(1/4), rounded up to whole pixels. 65 is past 64, so it
    // takes 64 * 1.189 = 76.1, which becomes 77, and 100 takes 64 * 1.682 = 107.6, which becomes
    // 108. Results stay between 8 and 2048, so zero and negative sizes give 8 and 3000 gives 2048.
    const struct {
        float px;
        int bucket;
    } cases[] = {{0, 8}, {-3, 8}, {8, 8}, {9, 10}, {64, 64}, {65, 77}, {100, 108}, {128, 128}, {3000, 2048}};
    for (const auto& c : cases) EXPECT_EQ(Sprite::Bucket(c.px), c.bucket) << c.px;
}

TEST(Sprite, VectorArtIsRasterisedAtTheDrawnSizeAndCached) {
    ASSERT_TRUE(Window::OpenHeadless(1280, 720));
    const auto s = Sprite::FromSvgText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="25"><rect width="50" height="25" fill="#ff0000"/></svg>)",
        "red");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PixelSize(), (Vector2{50, 25}));
    RenderStats stats;
    const Texture* small = s->TextureFor(100, 50, &stats);
    EXPECT_EQ(small->Width(), 108);  // long side at the bucket above 100
    EXPECT_EQ(small->Height(), 54);
    // 104 still rounds up to 108, so the same texture comes back and the upload count stays at 1.
    EXPECT_EQ(s->TextureFor(104, 52, &stats), small);
    EXPECT_EQ(stats.textureUploads, 1);
    const Texture* big = s->TextureFor(400, 200, &stats);
    EXPECT_NE(big, small);
    EXPECT_EQ(stats.textureUploads, 2);
    const Image img = s->Rasterize(20, 10);
    // The sample is the centre of the 20 by 10 image, away from the edges. The tolerance is just
    // over one step of an 8-bit channel, 1 / 255.
    ExpectColorNear(img.GetPixel(10, 5), {1, 0, 0, 1}, 0.004f);
}

TEST(Sprite, TemplatesReferenceSpritesByPath) {
    Engine engine;
    engine.NewEmptyScene("T");
    const auto r = TemplateLoader::LoadText(
        R"({ "name": "Saw", "components": [ { "type": "SpriteRenderer", "m_Sprite": "Sprites/Saw", "m_Color": "#808080",
             "m_SortingOrder": 3, "m_FlipX": true } ] })",
        "test.json");
    ASSERT_NE(r.root, nullptr) << r.error;
    const auto* sr = r.root->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    // The template names only a path, yet the renderer must hold the very object that Load
    // returns, not a second copy of the art.
    EXPECT_EQ(sr->GetSprite(), Sprite::Load("Sprites/Saw").get());
    EXPECT_EQ(sr->SortingOrder(), 3);
    EXPECT_TRUE(sr->FlipX());
    GameObject* copy = Instantiate(*r.root);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->GetSprite(), sr->GetSprite());
    // The colour in the template is #808080, and hex 80 is 128 of 255. Reading it from the copy
    // shows that the tint is cloned too.
    EXPECT_NEAR(copy->GetComponent<SpriteRenderer>()->GetColor().r, 128 / 255.0f, 1e-6f);
    // Replays record and replay the tint through its property name.
    const FloatProperty red = FindFloatProperty(*copy->GetComponent<SpriteRenderer>(), "m_Color.r");
    ASSERT_TRUE(red);
    // Writing through the property has to reach the component itself, which the next line reads
    // back.
    red.set(0.25f);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->GetColor().r, 0.25f);
    // Bounds follow the transform.
    copy->GetTransform().SetPosition({3, 1, 0});
    copy->GetTransform().SetLocalScale({2, 2, 1});
    // The expected edges follow from a saw one unit across with a centred pivot. Scale 2 makes its
    // half extent 1, so the left edge is 3 - 1 = 2 and the top edge is 1 + 1 = 2.
    const Bounds b = copy->GetComponent<SpriteRenderer>()->GetBounds();
    EXPECT_NEAR(b.min().x, 2, 1e-5f);
    EXPECT_NEAR(b.max().y, 2, 1e-5f);
}

}  // namespace
}  // namespace rt
