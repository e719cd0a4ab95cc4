// The ragdoll launched at full power into each prop: the run stays sane (no NaN, nothing leaves the
// play plane). With RAGTUMBLE_SHOTS set to a folder, pictures of each run are written there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "HazardScene.h"
#include "platform/core/TemplateLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "ragdoll/Doll.h"

namespace rt::test {

namespace {

// Reports a failed load with EXPECT and returns null, since ASSERT cannot be used in a function
// that returns a value. The template is freed on return; the caller gets the copy living in the
// scene.
GameObject* Spawn(const std::string& path, Vector3 at) {
    const TemplateResult t = TemplateLoader::LoadFile(path + ".json");
    EXPECT_NE(t.root, nullptr) << t.error;
    return t.root ? Instantiate(*t.root, at, Quaternion::Identity()) : nullptr;
}

// Stops at the first body that fails and puts its name in bad, which is left alone when all pass.
// The z limit of 0.001 allows for rounding but not for a drift out of the plane.
bool Sane(const GameObject& go, std::string& bad) {
    for (const Rigidbody* body : go.GetComponentsInChildren<Rigidbody>()) {
        const Vector3 p = body->Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.z) > 1e-3f) {
            bad = body->GetGameObject().Name();
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(PropsInAction, RunsIntoEachPropStayInThePlane) {
    ASSERT_TRUE(Window::OpenHeadless(960, 720));
    const char* shots = std::getenv("RAGTUMBLE_SHOTS");
    for (const char* prop : {"Cinder Brick Wall", "Medium Ramp", "Big Ramp", "Steam", "Arrow Turrel", "Bomb Turrel",
                             "Sticky Bomb Turrel", "Rocket Turrel", "Saw", "Speed Boost", "TNT Wall"})
    for (const float power : {0.3f, 1.0f}) {
        Engine engine;
        // Each of the 22 runs has its own preferences, wiped when the pass ends, so no score or
        // setting carries over.
        ScratchPrefs prefs;
        engine.NewEmptyScene("Game");
        // Seeding again for each pass keeps a run's random draws independent of the props tried
        // before it.
        Random::InitState(3);
        Game& game = GameObject::Create("Game")->AddComponent<Game>();
        Spawn("Effects/Particles", {});
        GameObject* ground = GameObject::Create("floor");
        ground->SetLayer(Layers::NameToLayer("Ground"));
        // The floor's top is at y = 0 and it reaches from x = -20 to 60, leaving the doll 6 units
        // of run-up to the prop and a long way beyond it.
        ground->GetTransform().SetPosition({20, -0.5f, 0});
        ground->AddComponent<BoxCollider>().SetSize({80, 1, 4});
        GameObject* cam = GameObject::Create("Camera");
        cam->GetTransform().SetPosition({1, 3, -10});
        Camera& camera = cam->AddComponent<Camera>();
        camera.SetOrthographicSize(5);
        camera.SetBackgroundColor(Color{0.29f, 0.56f, 0.78f, 1});

        GameObject* world = Spawn(std::string("Props/") + prop, {2, 0, 0});
        ASSERT_NE(world, nullptr);
        Doll* doll = Spawn("Dolls/Simple", {-4, 0, 0})->GetComponent<Doll>();
        ASSERT_NE(doll, nullptr);
        game.SetDoll(doll);
        engine.RunFrames(2, 1.0f / 60);
        doll->StartSimulate(power);
        game.StartDismount.Invoke();
        std::string bad;
        // 300 frames are 5 s. Checking after each one makes the message name the frame where
        // things first went wrong.
        for (int frame = 1; frame <= 300; ++frame) {
            engine.RunFrames(1, 1.0f / 60);
            // The camera keeps the ragdoll and the prop in view.
            const Vector3 d = doll->TransformToFollow()->Position();
            // The view centres halfway between the doll and the prop at x = 2 and widens as they
            // part: a doll at (20, 10) puts the camera at (11, 6) with size 18 x 0.4 + 2 = 9.2.
            cam->GetTransform().SetPosition({(d.x + 2) / 2, std::max(3.0f, d.y * 0.6f), -10});
            camera.SetOrthographicSize(std::max(5.0f, std::fabs(d.x - 2) * 0.4f + 2));
            ASSERT_TRUE(Sane(*world, bad) && Sane(doll->GetGameObject(), bad)) << prop << ": " << bad << " at " << frame;
            // Pictures come from the 0.3 power run, at about 0.67 s and 2 s.
            if (shots && power < 1 && (frame == 40 || frame == 120)) {
                const Image img = Renderer::Get().CaptureCamera(camera, 480, 360);
                img.SavePng(std::string(shots) + "/run-" + prop + "-" + std::to_string(frame) + ".png");
            }
        }
    }
}

}  // namespace rt::test
