/*
 * Puts moving and pushing hazards into small physics scenes, advances a counted number of steps
 * and compares body positions, angles and speeds with figures worked out by hand. Bodies have mass
 * 1 and a step lasts 0.02 s, so a force F held for one step shows up as a speed of F x 0.02.
 * Authored fields are set right after a component is added and before the first step. Gravity is
 * switched off for the bodies whose speed is measured, which leaves the hazard's push as the cause
 * of a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HazardScene.h"
#include "hazards/Bouncy.h"
#include "hazards/Pendulum.h"
#include "hazards/Piston.h"
#include "hazards/SpeedBoost.h"
#include "hazards/Wind.h"
#include "ragdoll/VehiclePart.h"

namespace rt::test {

class Mechanisms : public HazardScene {
protected:
    // Kinematic bodies ignore forces and gravity, so what the tests measure on them is the motion
    // the mechanism itself gives.
    static GameObject* Kinematic(const char* name, Vector3 at, Vector3 size) {
        GameObject* go = Make(name, at);
        go->AddComponent<Rigidbody>().SetIsKinematic(true);
        go->AddComponent<BoxCollider>().SetSize(size);
        return go;
    }
};

TEST_F(Mechanisms, SplitPistonStrokesFiveUnitsAroundItsStartAlongItsOwnUp) {
    GameObject* go = Kinematic("piston", {3, 1, 0}, {1, 0.5f, 1});
    go->GetTransform().SetEulerAngles({0, 0, 90});  // its up is the world's -x
    Piston& piston = go->AddComponent<Piston>();
    Set(piston, "_splitMovement", 1);
    Set(piston, "_randomDelay", 0);
    std::vector<float> xs;
    // 60 steps are 1.2 s, longer than a full there-and-back of 0.8 s, so both ends are reached
    // wherever in the stroke the piston begins.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        xs.push_back(Body(go).Position().x);
        EXPECT_NEAR(Body(go).Position().y, 1, 1e-4);
    }
    // 0.4 s (20 steps) from one end to the other: ends at 3 + 2.5 and 3 - 2.5.
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 5.5f, 0.02f);
    EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), 0.5f, 0.02f);
    const auto firstMin = std::min_element(xs.begin(), xs.end()) - xs.begin();
    const auto firstMax = std::max_element(xs.begin(), xs.end()) - xs.begin();
    // Either end may come first, hence the absolute difference. Both searches return the first
    // match, so a later visit to the same end does not count.
    EXPECT_NEAR(std::abs(firstMin - firstMax), 20, 1);
}

TEST_F(Mechanisms, PistonPushesWhatStandsOnIt) {
    GameObject* go = Kinematic("piston", {0, 0, 0}, {2, 0.5f, 1});
    Set(go->AddComponent<Piston>(), "_randomDelay", 0);
    // The box rests exactly on the piston: its underside is at 0.5 - 0.25 = 0.25, and so is the
    // piston's top.
    GameObject* box = Box("box", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    Steps(20);
    EXPECT_GT(Body(box).Position().y, 4) << "thrown up with the stroke";
}

TEST_F(Mechanisms, PendulumSwingsBetweenItsAnglesThreeSecondsASwing) {
    GameObject* go = Kinematic("pendulum", {0, 5, 0}, {0.2f, 3, 0.2f});
    Pendulum& pendulum = go->AddComponent<Pendulum>();
    float lo = 0, hi = 0;
    int atLow = -1;
    // 400 steps are 8 s: the low comes at 3 s and the remaining 5 s leave room for a whole swing
    // back.
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        const float a = Body(go).Rotation().ZAngle();
        // Angles above 180 become negative, so 315 reads as -45 and can be compared with the
        // swing's two ends.
        const float signedA = a > 180 ? a - 360 : a;
        EXPECT_NEAR(signedA, pendulum.Angle(), 0.5f) << i;
        hi = std::max(hi, signedA);
        // The strict comparison keeps the first step at the lowest angle. Index 149 is the 150th
        // step, and 150 x 0.02 s = 3 s.
        if (signedA < lo) {
            lo = signedA;
            atLow = i;
        }
    }
    EXPECT_NEAR(hi, 45, 0.1f);
    EXPECT_NEAR(lo, -45, 0.1f);
    EXPECT_NEAR(atLow, 149, 1) << "3 s down to -45";
}

TEST_F(Mechanisms, PendulumStandsStillOutsideARun) {
    Destroy(&game->GetGameObject());
    // The frame lets the destroy take effect before the pendulum is added. The game pointer must
    // not be used from here on.
    Frames(1);
    GameObject* go = Kinematic("pendulum", {0, 5, 0}, {0.2f, 3, 0.2f});
    go->AddComponent<Pendulum>();
    Steps(50);
    EXPECT_NEAR(Body(go).Rotation().ZAngle(), 0, 1e-3);
}

TEST_F(Mechanisms, BouncePadPushesFiveFadingTimesHarderFartherFromItsCentre) {
    // A pad whose top is 0.5 above its centre: a body resting on it is pushed with 0.5 x force.
    GameObject* pad = Box("pad", {0, -0.5f, 0}, {4, 1, 1}, 0);
    Bouncy& bouncy = pad->AddComponent<Bouncy>();
    Set(bouncy, "_bounceForce", 2);
    bouncy.SetForceMode(ForceMode::VelocityChange);
    GameObject* ball = Make("ball", {0, 0.25f, 0});
    ball->AddComponent<Rigidbody>().SetUseGravity(false);
    ball->AddComponent<SphereCollider>().SetRadius(0.25f);
    // The ball starts just touching the pad, whose top is at y = 0, and needs this small downward
    // speed to press into contact.
    Body(ball).SetVelocity({0, -0.5f, 0});
    std::vector<float> vy;
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        vy.push_back(Body(ball).Velocity().y);
    }
    // Velocity change per step of 1500/1200/900/600/300 in the default pad's units, scaled by 2/3000.
    const std::vector<float> pushes{1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    float total = 0;
    for (float p : pushes) total += p;
    // The pushes add up to 3.0. The starting -0.5 must be gone by then, stopped by the contact, or
    // the ball would end at 2.5.
    EXPECT_NEAR(vy.back(), total, 0.05f);
    // The first two steps are left out because the landing is mixed into them; from there on each
    // step's gain is one push.
    for (size_t i = 2; i < 5; ++i) EXPECT_NEAR(vy[i] - vy[i - 1], pushes[i], 0.02f) << i;
    EXPECT_NEAR(vy[9], vy[5], 1e-4) << "five pushes, then none";
}

TEST_F(Mechanisms, FanPushFadesWithDistanceAndDoesNotDependOnWhereTheFanStands) {
    for (const float fanX : {0.0f, 40.0f}) {
        // A new scene replaces the one from SetUp and the previous pass's fan and bodies, so the
        // Game has to be made again for the fan to act as in a run.
        engine.NewEmptyScene("Fan");
        game = &GameObject::Create("Game")->AddComponent<Game>();
        GameObject* fan = Make("fan", {fanX, 0, 0});
        auto& zone = fan->AddComponent<BoxCollider>();
        zone.SetIsTrigger(true);
        zone.SetSize({2, 8, 1});
        zone.SetCenter({0, 4, 0});
        Wind& wind = fan->AddComponent<Wind>();
        Set(wind, "_random", 0);
        struct Case {
            float height, push;
        };
        // The zone's box is 8 high: the push falls from 10 at the fan to 0 at 8 above it.
        std::vector<GameObject*> bodies;
        // At height 2 the push is 10 x (1 - 2/8) = 7.5, which one step turns into a speed of 0.15.
        const std::vector<Case> cases{{0.3f, 10 * (1 - 0.3f / 8)}, {2, 7.5f}, {6, 2.5f}};
        for (const Case& c : cases) bodies.push_back(Floating("b", {fanX, c.height, 0}));
        // The first step finds the overlap, the second pushes, the third moves by that push.
        Steps(3);
        for (size_t i = 0; i < cases.size(); ++i) {
            // One step of force F on mass 1 gives F x 0.02 of speed.
            EXPECT_NEAR(Body(bodies[i]).Velocity().y / 0.02f, cases[i].push, 0.05f) << fanX << " " << cases[i].height;
            EXPECT_NEAR(Body(bodies[i]).Velocity().x, 0, 1e-4);
        }
    }
}

TEST_F(Mechanisms, SpeedBoostShovesVehiclePartsOnly) {
    GameObject* boost = Make("boost", {10, 0, 0});
    boost->AddComponent<BoxCollider>().SetIsTrigger(true);
    boost->GetComponent<BoxCollider>()->SetSize({2, 2, 1});
    boost->AddComponent<SpeedBoost>();
    GameObject* part = Floating("wheel", {10, 0, 0});
    part->AddComponent<VehiclePart>();
    // The rock lies inside the zone as well, but 0.5 from the wheel, more than their two radii of
    // 0.2, so the shoved wheel cannot knock it along.
    GameObject* rock = Floating("rock", {10, 0.5f, 0});
    Steps(2);
    // (1000 x 5 + 1 x 2000) of force for one step on mass 1.
    EXPECT_NEAR(Body(part).Velocity().x, 7000 * 0.02f, 0.5f);
    EXPECT_EQ(Body(rock).Velocity().x, 0);
}

}  // namespace rt::test
