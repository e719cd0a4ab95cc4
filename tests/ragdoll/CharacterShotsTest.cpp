// Each character drawn headless before, during and after a launch down stairs: every body part
// shows where its body is. With RAGTUMBLE_TEST_SHOTS=DIR the frames are written there as PNGs
// (<name>-start.png, -flight.png, -hit.png, -rest.png) to be looked at.
#include <cstdlib>
#include <string>
#include <vector>

#include "DollFixture.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

namespace rt::test {
namespace {

const Color kSky = Color::FromBytes(0x6f, 0xa8, 0xd6);

class CharacterShots : public DollTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Window::OpenHeadless(640, 360));
        DollTest::SetUp();
    }

    Doll* Stage(const std::string& name) {
        engine.NewEmptyScene(name);
        Random::InitState(5);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 6, -10});
        camera = &cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(2.2f);
        camera->SetBackgroundColor(kSky);
        Instantiate(*Resources::Load("Effects/Particles"));
        Step({-4, 2.5f}, {10, 5});
        for (int i = 0; i < 12; ++i) Step({1.5f + i, -0.1f - 0.6f * i}, {1, 5});
        Step({40, -5.5f}, {60, 4});
        GameObject* t = Resources::Load("Dolls/" + name);
        if (!t) return nullptr;
        return Instantiate(*t, Vector3(0, 5, 0), Quaternion::Identity())->GetComponent<Doll>();
    }

    static void Step(Vector2 centre, Vector2 size) {
        GameObject* go = GroundBox(centre, size);
        go->GetTransform().SetLocalScale({size.x, size.y, 1});
        go->GetComponent<BoxCollider>()->SetSize({1, 1, 4});
        auto& sprite = go->AddComponent<SpriteRenderer>();
        sprite.SetSprite(Sprite::Load("Sprites/Square"));
        sprite.SetColor(Color::FromBytes(0x55, 0x6b, 0x4a));
    }

    // Frames of 1/30 s with the camera on spine1, until `done` or `seconds` have passed.
    template <class F>
    void Follow(const Doll& doll, float seconds, F done) {
        for (float t = 0; t < seconds && !done(); t += 1.0f / 30) {
            const Vector3 at = doll.TransformToFollow()->Position();
            camera->GetTransform().SetPosition({at.x, at.y, -10});
            engine.RunFrames(1, 1.0f / 30);
        }
    }

    Image Shot(const std::string& name, const char* moment) {
        Image shot = Renderer::Get().Screenshot();
        if (const char* out = std::getenv("RAGTUMBLE_TEST_SHOTS")) shot.SavePng(std::string(out) + "/" + name + "-" + moment + ".png");
        return shot;
    }

    // Parts whose centre shows sky: art missing, invisible or drawn away from its body.
    std::vector<std::string> Unseen(const Doll& doll, const Image& shot) const {
        std::vector<std::string> out;
        for (const auto& [name, part] : doll.Parts()) {
            const Vector3 at = camera->WorldToScreenPoint(part->Body()->WorldCenterOfMass());
            if (at.x < 0 || at.y < 0 || at.x >= shot.Width() || at.y >= shot.Height()) continue;
            if (ColorNear(PixelAtScreen(shot, at), kSky, 0.03f)) out.push_back(name);
        }
        return out;
    }

    Camera* camera = nullptr;
};

TEST_F(CharacterShots, EveryPartIsDrawnOnItsBodyStandingFlyingAndAtRest) {
    for (const char* name : {"Simple", "Big", "Zombie", "Big Zombie", "Spider", "Iron", "Bat", "Speedster", "Deadpull",
                             "BlackDeath"}) {
        SCOPED_TRACE(name);
        Doll* doll = Stage(name);
        ASSERT_NE(doll, nullptr);
        Follow(*doll, 0.1f, [] { return false; });
        EXPECT_EQ(Unseen(*doll, Shot(name, "start")), std::vector<std::string>{});

        doll->StartSimulate(1);
        Follow(*doll, 0.35f, [] { return false; });
        EXPECT_EQ(Unseen(*doll, Shot(name, "flight")), std::vector<std::string>{});

        // Just after the first broken bone: it blinks, the part is tinted and bleeds.
        Follow(*doll, 10, [&] { return doll->TotalBoneBreaksCount() > 0; });
        Follow(*doll, 0.1f, [] { return false; });
        Shot(name, "hit");

        bool resting = false;
        doll->MoveEnd.Add([&] { resting = true; });
        Follow(*doll, 20, [&] { return resting; });
        Follow(*doll, 4, [] { return false; });
        EXPECT_EQ(Unseen(*doll, Shot(name, "rest")), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace rt::test
