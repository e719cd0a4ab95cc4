// Every vehicle of the catalog with "Simple" on it: the rider grips it in each of its poses, rides
// it off the start platform at half power without anything coming loose, and a hard landing breaks
// it apart.
// With RAGTUMBLE_TEST_SHOTS set, each is drawn before the start, riding and mid-crash, with the
// game's own particle effects.
#include <cstdlib>

#include "VehicleFixture.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPose.h"

namespace rt::test {

class VehicleTemplates : public VehicleTest {
protected:
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const std::string& n : Resources::List("Vehicles/"))
            if (n != "None") out.push_back(n);
        return out;
    }
    // A fresh scene with the start platform (its top at y = 5, like the levels'), a camera and the
    // play-scene controller, and the vehicle with "Simple" in pose `pose`.
    void Ride(const std::string& name, size_t pose) {
        Random::InitState(7);
        // A broken bone in the last run may have left slow motion on.
        Time::SetTimeScale(1);
        engine.NewEmptyScene("Ride");
        Instantiate(*Resources::Load("Effects/Particles"));
        GameObject* floor = GameObject::Create("floor");
        floor->GetTransform().SetPosition({40, 4.5f, 0});
        floor->GetTransform().SetLocalScale({120, 1, 1});
        floor->AddComponent<BoxCollider>().SetSize({1, 1, 4});
        floor->AddComponent<rt::Ground>();
        auto& sprite = floor->AddComponent<SpriteRenderer>();
        sprite.SetSprite(Sprite::Load("Sprites/Square"));
        sprite.SetColor(Color::FromBytes(50, 75, 100));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        _camera = &cam->AddComponent<Camera>();
        _camera->SetBackgroundColor(Color::FromBytes(150, 175, 200));
        PlayScene();
        GameObject* original = Resources::Load("Vehicles/" + name);
        ASSERT_NE(original, nullptr);
        _vehicle = Instantiate(*original)->GetComponent<Vehicle>();
        ASSERT_NE(_vehicle, nullptr);
        ASSERT_LT(pose, _vehicle->Poses().size());
        _doll = Instantiate(*Resources::Load("Dolls/Simple"))->GetComponent<Doll>();
        Game::Instanse->SetVehicle(_vehicle);
        Game::Instanse->SetDoll(_doll);
        _doll->SetPose(*_vehicle->Poses()[pose]);
        engine.RunFrames(1, Time::kFixedDeltaTime);
    }
    // Half power is a gentle start: the grips are tuned to give in a crash at that power, not on the way.
    void Start(float power = 0.5f) {
        _doll->SetHoldersBreakForce(_doll->HoldersBreakForce() + _vehicle->AddDollHoldersBreakForce());
        _doll->StartSimulate(power);
        _vehicle->StartSimulate(power, false);
    }
    std::string Broken() const {
        std::string out;
        for (const VehiclePart* p : _vehicle->Parts())
            if (p->IsBroken()) out += " " + p->Name();
        return out;
    }
    // Half the vehicle's length, from its body out.
    float Size() const {
        const Vector3 body = _vehicle->Parts().front()->GetTransform().Position();
        float extent = 0;
        for (const VehiclePart* p : _vehicle->Parts())
            if (!p->IsBroken()) extent = std::max(extent, std::fabs(p->GetTransform().Position().x - body.x));
        return std::min(extent, 3.0f);
    }
    void Shot(const std::string& file) {
        const char* dir = std::getenv("RAGTUMBLE_TEST_SHOTS");
        if (!dir) return;
        const Vector3 at = _doll->TransformToFollow()->Position();
        _camera->GetTransform().SetPosition({at.x, at.y, -10});
        _camera->SetOrthographicSize(std::max(1.5f, Size() * 0.9f + 0.6f));
        Renderer::Get().Screenshot().SavePng(std::string(dir) + "/" + file + ".png");
    }
    // Where the vehicle's first part (its body) is.
    float VehicleX() const { return _vehicle->Parts().front()->GetTransform().Position().x; }

    Camera* _camera = nullptr;
    Vehicle* _vehicle = nullptr;
    Doll* _doll = nullptr;
};

TEST_F(VehicleTemplates, SimpleGripsEveryVehicleInEveryPose) {
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 16u);
    for (const std::string& name : names) {
        GameObject* original = Resources::Load("Vehicles/" + name);
        ASSERT_NE(original, nullptr) << name;
        ASSERT_NE(original->GetComponent<Vehicle>(), nullptr) << name;
        const size_t poses = Instantiate(*original)->GetComponent<Vehicle>()->Poses().size();
        EXPECT_GE(poses, 3u) << name;
        for (size_t i = 0; i < poses; ++i) {
            SCOPED_TRACE(name + " pose " + std::to_string(i + 1));
            Ride(name, i);
            Start();
            EXPECT_GE(_doll->HoldersJoints().size(), 2u) << "it holds on";
            engine.RunFrames(25, Time::kFixedDeltaTime);
            EXPECT_TRUE(_doll->IsHoldVehicle()) << "it is still on after the start";
            EXPECT_EQ(_vehicle->GetBrokenPartsCount(), 0) << Broken();
        }
    }
}

TEST_F(VehicleTemplates, SimpleRidesEachOffAndAHardLandingBreaksIt) {
    ASSERT_TRUE(Window::OpenHeadless(640, 400));
    for (const std::string& name : Names()) {
        SCOPED_TRACE(name);
        Ride(name, 0);
        Shot(name + " 1 start");
        const float start = VehicleX();
        Start();
        engine.RunFrames(75, Time::kFixedDeltaTime);
        EXPECT_EQ(_vehicle->GetBrokenPartsCount(), 0) << "flat ground keeps it whole:" << Broken();
        EXPECT_GT(VehicleX() - start, 0.25f) << "it rides off";
        EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, _vehicle->Parts().front()->GetTransform().EulerAngles().z)), 50) << "on its wheels";
        EXPECT_TRUE(_doll->IsHoldVehicle()) << "with its rider";
        Shot(name + " 2 ride");

        // Dropped from 30 units onto the platform, rider and all.
        Ride(name, 0);
        Start(1);
        for (VehiclePart* p : _vehicle->Parts()) p->GetComponent<Rigidbody>()->SetVelocity({8, -24, 0});
        for (Rigidbody* b : _doll->GetGameObject().GetComponentsInChildren<Rigidbody>()) b->SetVelocity({8, -24, 0});
        engine.RunFrames(8, Time::kFixedDeltaTime);
        EXPECT_GE(_vehicle->GetBrokenPartsCount(), 1) << "a hard landing breaks it";
        engine.RunFrames(6, Time::kFixedDeltaTime);
        Shot(name + " 3 crash");
    }
}

}  // namespace rt::test
