// Every vehicle of the catalog: it loads, drives off on flat ground in one piece and breaks apart
// when it lands hard. With RAGTUMBLE_TEST_SHOTS set, each is drawn before the start and mid-crash.
#include <cstdlib>
#include <map>
#include "platform/physics/Joint.h"

#include "VehicleFixture.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

namespace rt::test {

class VehicleTemplates : public VehicleTest {
protected:
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const std::string& n : Resources::List("Vehicles/"))
            if (n != "None") out.push_back(n);
        return out;
    }
    // The start platform's top is at y = 5, like the levels'.
    static void Platform() {
        GameObject* floor = GameObject::Create("floor");
        floor->GetTransform().SetPosition({40, 4.5f, 0});
        floor->AddComponent<BoxCollider>().SetSize({1, 1, 4});
        floor->AddComponent<rt::Ground>();
        auto& sprite = floor->AddComponent<SpriteRenderer>();
        sprite.SetSprite(Sprite::Load("Sprites/Square"));
        sprite.SetColor(Color::FromBytes(50, 75, 100));
        floor->GetTransform().SetLocalScale({120, 1, 1});
    }
    static Camera& Cam() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        Camera& cam = go->AddComponent<Camera>();
        cam.SetOrthographicSize(1.6f);
        cam.SetBackgroundColor(Color::FromBytes(150, 175, 200));
        return cam;
    }
    static void Shot(Camera& cam, Vector3 at, const std::string& file) {
        const char* dir = std::getenv("RAGTUMBLE_TEST_SHOTS");
        if (!dir) return;
        cam.GetTransform().SetPosition({at.x, at.y, -10});
        Renderer::Get().Screenshot().SavePng(std::string(dir) + "/" + file + ".png");
    }
    static Vector3 Centre(const Vehicle& v) {
        Vector3 sum;
        for (const VehiclePart* p : v.Parts()) sum = sum + p->GetTransform().Position();
        return sum / static_cast<float>(v.Parts().size());
    }
};

TEST_F(VehicleTemplates, EachDrivesOnFlatGroundAndBreaksOnAHardLanding) {
    ASSERT_TRUE(Window::OpenHeadless(640, 400));
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 16u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine.NewEmptyScene("Drive");
        SetUp();
        Platform();
        Camera& cam = Cam();
        PlayScene();
        GameObject* original = Resources::Load("Vehicles/" + name);
        ASSERT_NE(original, nullptr);
        Vehicle* vehicle = Instantiate(*original)->GetComponent<Vehicle>();
        if (!vehicle) {
            ADD_FAILURE() << "no Vehicle";
            continue;
        }
        Vehicle& v = *vehicle;
        ASSERT_GE(v.Parts().size(), 3u);
        EXPECT_GT(v.Price(), 0);
        engine.RunFrames(2, Time::kFixedDeltaTime);
        Shot(cam, Centre(v) + Vector3{0, 0.5f, 0}, name + " 1 start");

        const Vector3 start = Centre(v);
        v.StartSimulate(1, false);
        std::map<std::string, float> peakDrive, peakCrash;
        auto peaks = [&](std::map<std::string, float>& m) {
            for (VehiclePart* p : v.Parts())
                if (Joint* j = p->GetComponent<Joint>()) m[p->Name()] = std::max(m[p->Name()], j->CurrentForce().Magnitude());
        };
        for (int i = 0; i < 150; ++i) { engine.RunFrames(1, Time::kFixedDeltaTime); peaks(peakDrive); }
        for (auto& [k, f] : peakDrive) printf("DBG %s drive %s %.0f\n", name.c_str(), k.c_str(), f);
        EXPECT_EQ(v.GetBrokenPartsCount(), 0) << "flat ground keeps it whole";
        EXPECT_GT(Centre(v).x - start.x, 4) << "it drives off";
        Shot(cam, Centre(v) + Vector3{0, 0.5f, 0}, name + " 2 driving");

        // As if dropped from 30 units.
        for (VehiclePart* p : v.Parts()) p->GetComponent<Rigidbody>()->SetVelocity({8, -24, 0});
        for (int i = 0; i < 6; ++i) { engine.RunFrames(1, Time::kFixedDeltaTime); peaks(peakCrash); }
        for (auto& [k, f] : peakCrash) printf("DBG %s crash %s %.0f\n", name.c_str(), k.c_str(), f);
        EXPECT_GE(v.GetBrokenPartsCount(), 1) << "a hard landing breaks it";
        Shot(cam, Centre(v) + Vector3{0, 0.5f, 0}, name + " 3 crash");
    }
}

}  // namespace rt::test
