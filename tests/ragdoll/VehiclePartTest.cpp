/*
 * Checks what happens when vehicle parts break and when wheels skid, from the bare strength
 * formula up to simulated physics. Scoring is tested by calling the break handler directly with
 * chosen forces, while the crash effect is tested by letting a joint really give way. The recorded
 * crash call is then replayed by hand to show that it leads to the same effect. The dust test
 * compares driven, rolling and non-ground contact by counting particles step by step.
 */
#include "DollFixture.h"
#include "VehicleFixture.h"
#include "gameplay/goals/Goal.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/Math.h"
#include "platform/physics/HingeJoint.h"

namespace rt::test {

TEST_F(VehicleTest, CrashStrengthOnlyGrowsWithForcesBeyondTheLimit) {
    struct Case {
        float force, mass, strength;
        int points;
    };
    // The cases fit a quarter of the mass plus the force beyond 1.1e9 divided by 5e6. For 1.2e9
    // and mass 4 that is 20 + 1 = 21, or 2100 points; at or below the limit only the mass counts,
    // so 5000 with mass 2 gives 0.5.
    for (const Case c : {Case{1.2e9f, 4, 21, 2100}, Case{1.1e9f, 4, 1, 100}, Case{0, 4, 1, 100}, Case{5000, 2, 0.5f, 50},
                         Case{1.15e9f, 0, 10, 1000}}) {
        const float s = VehiclePart::CrashStrength(c.force, c.mass);
        EXPECT_NEAR(s, c.strength, 1e-3f) << c.force;
        EXPECT_EQ(Mathf::RoundToInt(s * 100), c.points) << c.force;
    }
}

TEST_F(VehicleTest, BreakScoresCountsForTheGoalAndIsRecorded) {
    PlayScene();
    GameObject* services = GameObject::Create("Services");
    auto& panel = services->AddComponent<RecordingScorePanel>();
    auto& replay = services->AddComponent<RecordingReplay>();
    const Goal goal(100, GoalType::VehicleParts, 3, false, "");
    // The recording panel and replay stand in for the real ones and keep each entry, so the loop
    // below can look at the latest after each break.
    Game::Instanse->SetScorePanel(&panel);
    Game::Instanse->SetReplayManager(&replay);
    Game::Instanse->SetGoal(&goal);
    Vehicle& v = Cart();
    engine.RunFrames(1, Time::kFixedDeltaTime);
    // GoalValue is reached through the UserData singleton, not the scene, so it is zeroed for the
    // count to start from a known value.
    UserData::Instance().GoalValue.Set(0);
    struct Case {
        const char* part;
        float force;
        int points;
        const char* strength;
    };
    // Mass 4 for the chassis: only forces past 1.1e9 add to the mass term.
    v.GetGameObject().FindChild("chassis")->GetComponent<Rigidbody>()->SetMass(4);
    int broken = 0;
    // The wheel's force sits exactly on the limit and adds nothing: mass 2 gives 0.5 and 50
    // points. The booster, with mass 1, gives 0.25 and 25.
    for (const Case c : {Case{"chassis", 1.2e9f, 2100, "21_"}, Case{"wheelF", 1.1e9f, 50, "0.5_"}, Case{"booster", 800, 25, "0.25_"}}) {
        VehiclePart& part = *v.GetGameObject().FindChild(c.part)->GetComponent<VehiclePart>();
        // Called directly, so the force is exact and even the chassis, which has no joint of its
        // own in the template, can be broken.
        part.OnJointBreak(c.force);
        ++broken;
        EXPECT_TRUE(part.IsBroken()) << c.part;
        ASSERT_EQ(panel.entries.size(), static_cast<size_t>(broken));
        EXPECT_EQ(panel.entries.back().amount, c.points) << c.part;
        EXPECT_EQ(panel.entries.back().type, ScoreType::VehicleBreak);
        EXPECT_FLOAT_EQ(UserData::Instance().GoalValue.Value(), broken) << "one step of the goal per part";
        ASSERT_EQ(replay.events.size(), static_cast<size_t>(broken));
        EXPECT_EQ(replay.events.back().path, c.part) << "below the scene root";
        EXPECT_EQ(replay.events.back().method, "ShowCrash");
        // rfind from position 0 matches only at the start, so this checks the strength before the
        // underscore and leaves the position after it open.
        EXPECT_EQ(replay.events.back().parameter.rfind(c.strength, 0), 0u) << replay.events.back().parameter;
    }
    EXPECT_EQ(v.GetBrokenPartsCount(), 3);
}

TEST_F(VehicleTest, BrokenPartThrowsCrashHalfWayToWhatHeldIt) {
    // With no gravity and no launch power the wheel stays where it is until the joint breaks, so
    // the midpoint can be worked out beforehand: wheel (0.6, 0.3) and chassis (0, 0.7) give (0.3,
    // 0.5).
    Physics::SetGravity({0, 0, 0});
    Vehicle& v = Cart();
    v.StartSimulate(0, false);
    VehicleWheel& wheel = Wheel(v, "wheelF");
    const Vector3 chassis = v.GetGameObject().FindChild("chassis")->GetTransform().Position();
    const Vector3 expected = (wheel.GetTransform().Position() + chassis) * 0.5f;
    wheel.AxleJoint()->SetBreakForce(0);
    Steps(1);
    ASSERT_TRUE(wheel.IsBroken());
    EXPECT_EQ(v.GetBrokenPartsCount(), 1);
    ParticleElement* crash = ParticlesManager::Get("Crash");
    EXPECT_GT(Emitted("Crash"), 0);
    EXPECT_NEAR((crash->GetTransform().Position() - expected).Magnitude(), 0, 0.02f);
    EXPECT_EQ(Emitted("WheelDust"), 0);

    // The replay's call throws the same effect at the recorded point.
    crash->Particle()->Clear();
    // The parameter is the strength, an underscore, then x;y;z. The effect was cleared just
    // before, so the 5 particles come from this call alone.
    CallHandler(wheel, "ShowCrash", std::string("0.5_3;-2;0"));
    EXPECT_EQ(Emitted("Crash"), 5);
    EXPECT_NEAR((crash->GetTransform().Position() - Vector3{3, -2, 0}).Magnitude(), 0, 1e-5f);
    // Gravity is set through a static call, so it is put back for the tests that follow.
    Physics::SetGravity({0, -9.81f, 0});
}

// A wheel on an axle held in place just touching the floor: with its motor on it spins in place.
TEST_F(VehicleTest, DustOnlyFromADrivenWheelSkiddingOnGround) {
    struct Case {
        const char* what;
        bool ground, spin, roll;
        bool dust;
    };
    for (const Case c : {Case{"spinning on ground", true, true, false, true},
                         Case{"spinning on a non-ground body", false, true, false, false},
                         Case{"rolling without skidding", true, false, true, false}}) {
        engine.NewEmptyScene("Dust");
        // The test framework calls SetUp once per test, but each case needs its own particle
        // registry in a new scene.
        SetUp();
        GameObject* floor = Floor(c.ground);
        Vehicle& v = Cart();
        v.StartSimulate(1, false);
        Rigidbody& chassis = *v.GetGameObject().FindChild("chassis")->GetComponent<Rigidbody>();
        VehicleWheel& wheel = Wheel(v, "wheelR");
        if (c.spin) {
            // Done after StartSimulate, so the launch cannot set the chassis moving: the axle
            // stands still while the motor turns the wheel against the floor.
            chassis.SetIsKinematic(true);
        } else {
            wheel.AxleJoint()->SetUseMotor(false);
            for (VehiclePart* p : v.Parts()) {
                p->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
                // Rolling without slip needs a spin of speed over radius: 6 / 0.3 = 20 rad/s,
                // negative for travel towards +x. The rim then moves back at 6 where it touches
                // the floor and cancels the forward speed. 20 is below the wheels' limit of 50.
                if (auto* w = dynamic_cast<VehicleWheel*>(p)) w->Body()->SetAngularVelocity({0, 0, -6 / 0.3f});
            }
        }
        int dust = 0;
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            dust += Emitted("WheelDust");
            // Dust lives for a second, so without clearing the same particles would be added again
            // at each step.
            ParticlesManager::Get("WheelDust")->Particle()->Clear();
        }
        // Grip is near 1 when rolling and near 0 when spinning, on either floor. The non-ground
        // case therefore shows that lost grip alone raises no dust.
        EXPECT_EQ(dust > 0, c.dust) << c.what << " grip " << wheel.Grip();
        if (c.roll) EXPECT_NEAR(wheel.Grip(), 1, 0.1f) << c.what;
        if (c.spin) EXPECT_LT(wheel.Grip(), 0.1f) << c.what;
        (void)floor;
    }
}

}  // namespace rt::test
