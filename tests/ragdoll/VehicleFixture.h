/*
 * Builds a fresh scene for each vehicle test and offers the pieces to fill it. SetUp leaves only
 * the particle registry in the scene; floor, Game and cart are added by helpers when a test asks
 * for them. The cart is parsed from JSON text once per fixture and instantiated on each call, so
 * its copies start alike. Tests then start the vehicle, advance it with Steps and read the results
 * through Wheel and Emitted.
 */
#pragma once
// A small cart for the vehicle tests: a chassis, a driven rear wheel (coefficient 1), a free front
// wheel (coefficient 0), a booster as push and move body, an engine sound, on a flat ground piece;
// plus the particle registry with the crash and wheel dust effects.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/Game.h"
#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TemplateLoader.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "ragdoll/Ground.h"
#include "ragdoll/Vehicle.h"
#include "ragdoll/VehicleWheel.h"

namespace rt::test {

// Names after "@" refer to other objects of the template. Booster and wheels are each jointed to
// the chassis, so a break separates one part without cutting off another. The bodies begin
// kinematic and hold the layout until the vehicle is started. A wheel centre at 0.3 with radius
// 0.3 touches y = 0, the top of Floor.
constexpr const char* kCart = R"({
  "name": "Cart",
  "components": [ { "type": "Vehicle", "_price": 0, "_speed": 20, "_pushBody": "@booster", "_pushBodyForce": [1000, 0],
                    "_moveBody": "@booster", "_moveBodyForce": [300, 0], "_engineAudio": "@engine" } ],
  "children": [
    { "name": "chassis", "position": [0, 0.7, 0],
      "components": [ { "type": "Rigidbody", "mass": 10, "isKinematic": true },
                      { "type": "BoxCollider", "size": [1.6, 0.3, 0.5] }, { "type": "VehiclePart" } ] },
    { "name": "booster", "position": [-0.9, 0.8, 0],
      "components": [ { "type": "Rigidbody", "mass": 1, "isKinematic": true },
                      { "type": "BoxCollider", "size": [0.2, 0.2, 0.2] },
                      { "type": "FixedJoint", "connectedBody": "@chassis" }, { "type": "VehiclePart" } ] },
    { "name": "wheelR", "position": [-0.6, 0.3, 0],
      "components": [ { "type": "Rigidbody", "mass": 2, "isKinematic": true, "maxAngularVelocity": 50 },
                      { "type": "SphereCollider", "radius": 0.3 },
                      { "type": "HingeJoint", "connectedBody": "@chassis" },
                      { "type": "VehicleWheel", "_torqueCoefficient": 1 } ] },
    { "name": "wheelF", "position": [0.6, 0.3, 0],
      "components": [ { "type": "Rigidbody", "mass": 2, "isKinematic": true, "maxAngularVelocity": 50 },
                      { "type": "SphereCollider", "radius": 0.3 },
                      { "type": "HingeJoint", "connectedBody": "@chassis" },
                      { "type": "VehicleWheel", "_torqueCoefficient": 0 } ] },
    { "name": "engine", "components": [ { "type": "AudioSource", "volume": 0.8, "loop": true }, { "type": "EngineAudio" } ] }
  ]
})";

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewEmptyScene("Test");
        GameObject* registry = GameObject::Create("Particles");
        // Kept inactive while it is filled and switched on last, so the manager comes alive with
        // both effects already beneath it.
        registry->SetActive(false);
        for (const char* name : {"Crash", "WheelDust"}) {
            GameObject* fx = GameObject::Create(name, registry);
            ParticleSystem& ps = fx->AddComponent<ParticleSystem>();
            ps.SetStartLifetime(1);
            ps.SetLooping(false);
            fx->AddComponent<ParticleElement>();
        }
        registry->AddComponent<ParticlesManager>();
        registry->SetActive(true);
    }

    // The box is 1 high and centred at -0.5, which puts its top at y = 0. Without the Ground
    // component it still collides, but is no ground to the wheels.
    static GameObject* Floor(bool ground = true) {
        GameObject* floor = GameObject::Create("floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>().SetSize({200, 1, 4});
        if (ground) floor->AddComponent<rt::Ground>();
        return floor;
    }
    // Needed before a test touches Game::Instanse.
    static void PlayScene() { GameObject::Create("Game")->AddComponent<Game>(); }
    // The parsed template is a fixture member, so it can be reused after a scene change; the
    // returned cart belongs to the current scene. EXPECT is used because ASSERT cannot return from
    // a function with a result.
    Vehicle& Cart() {
        if (!_cart.root) {
            _cart = TemplateLoader::LoadText(kCart, "Vehicles/Cart.json");
            EXPECT_TRUE(_cart.root) << _cart.error;
        }
        return *Instantiate(*_cart.root)->GetComponent<Vehicle>();
    }
    // The name must be that of a child with a VehicleWheel, here wheelR or wheelF, since the
    // result is dereferenced.
    static VehicleWheel& Wheel(Vehicle& v, const char* name) {
        return *v.GetGameObject().FindChild(name)->GetComponent<VehicleWheel>();
    }
    // Counts the particles alive now, not a running total; clear the system first to count a new
    // burst.
    static int Emitted(const char* effect) { return ParticlesManager::Get(effect)->Particle()->ParticleCount(); }
    void Steps(int n) { engine.RunFrames(n, Time::kFixedDeltaTime); }

    // Declared before _cart and so destroyed after it: the template is released while the engine
    // still exists.
    Engine engine;
    TemplateResult _cart;
};

}  // namespace rt::test
