/*
 * Starts a small cart and reads back what the vehicle code leaves on its joints, bodies and engine
 * sound. StartSimulate frees the parts and sets up the wheels, then physics steps or engine frames
 * run, and only then are velocities, motors and sound compared. DismountPower steers the wheels
 * when the start was manual and is ignored when it was automatic. Random seeds and gravity are set
 * through static calls, so the tests fix the seed before a start and put gravity back at their
 * end.
 */
#include <cmath>

#include "VehicleFixture.h"
#include "platform/core/Random.h"
#include "platform/physics/HingeJoint.h"

namespace rt::test {

TEST_F(VehicleTest, WheelTorqueFollowsPowerWithinTenPercent) {
    struct Case {
        float power, low, high;
    };
    // Powers 0 and -1 share one range, and 1 and 3 share another, so the torque is held between
    // the values for 0 and 1. The ranges are 5 and 20, each plus or minus ten percent.
    for (const Case c : {Case{0, 4.5f, 5.5f}, Case{1, 18, 22}, Case{-1, 4.5f, 5.5f}, Case{3, 18, 22}}) {
        // The start values lie outside every expected range, so the first seed replaces both.
        float lowest = 1e9f, highest = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // The seed must be set before StartSimulate, which draws the random factor; this makes
            // each of the forty draws repeatable.
            Random::InitState(seed);
            Vehicle& v = Cart();
            v.StartSimulate(c.power, false);
            const HingeJoint& driven = *Wheel(v, "wheelR").AxleJoint();
            ASSERT_TRUE(driven.UseMotor());
            const float torque = driven.Motor().force;
            lowest = std::min(lowest, torque);
            highest = std::max(highest, torque);
            // The brake strength is stored at the start even though the spring stays switched off:
            // a torque of 20 gives a spring of 200.
            EXPECT_FLOAT_EQ(driven.Spring().spring, torque * 10) << "the brake is ten times the torque";
            EXPECT_FALSE(driven.UseSpring());
            EXPECT_FLOAT_EQ(driven.Motor().targetVelocity, -60 * 20);
            EXPECT_TRUE(driven.Motor().freeSpin);
            const HingeJoint& free = *Wheel(v, "wheelF").AxleJoint();
            EXPECT_FALSE(free.UseMotor()) << "a zero coefficient is never driven";
            EXPECT_EQ(free.Spring().spring, 0);
            EXPECT_EQ(v.TorquedWheels().size(), 1u);
            EXPECT_EQ(v.Wheels().size(), 2u);
            // The references v, driven and free must not be used after this; the next seed fetches
            // its own.
            Destroy(&v.GetGameObject());
        }
        EXPECT_GE(lowest, c.low) << c.power;
        EXPECT_LE(highest, c.high) << c.power;
        // A fixed factor would pass the range checks above. At power 1, some seed must give less
        // than 20 and another more than 20.
        EXPECT_LT(lowest, (c.low + c.high) / 2) << "the random factor spreads the torque";
        EXPECT_GT(highest, (c.low + c.high) / 2);
    }
}

TEST_F(VehicleTest, StartLetsEveryPartGo) {
    Vehicle& v = Cart();
    EXPECT_EQ(v.Parts().size(), 4u);
    for (VehiclePart* p : v.Parts()) EXPECT_EQ(p->Vehicle(), &v);
    v.StartSimulate(0.5f, false);
    for (VehiclePart* p : v.Parts()) EXPECT_FALSE(p->GetComponent<Rigidbody>()->IsKinematic()) << p->Name();
}

TEST_F(VehicleTest, ManualGasCoastAndBrakeSwitchMotorsAndBrakes) {
    PlayScene();
    Floor();
    Vehicle& v = Cart();
    // True selects manual control, so the wheels follow later changes of DismountPower.
    v.StartSimulate(1, true);
    const HingeJoint& driven = *Wheel(v, "wheelR").AxleJoint();
    const HingeJoint& free = *Wheel(v, "wheelF").AxleJoint();
    const Rigidbody& chassis = *v.GetGameObject().FindChild("chassis")->GetComponent<Rigidbody>();
    v.DismountPower = 0;
    Steps(12);  // past the shove
    struct Case {
        float power;
        bool motor, brakes;
    };
    // One cart goes through all four cases, so each starts from the state the last one left. The
    // closing 1 shows that braking is undone when gas returns.
    for (const Case c : {Case{1, true, false}, Case{0, false, false}, Case{-1, false, true}, Case{1, true, false}}) {
        v.DismountPower = c.power;
        const float before = chassis.Velocity().x;
        Steps(3);
        EXPECT_EQ(driven.UseMotor(), c.motor) << c.power;
        EXPECT_FALSE(free.UseMotor()) << c.power;
        EXPECT_EQ(driven.UseSpring(), c.brakes) << c.power;
        EXPECT_EQ(free.UseSpring(), c.brakes) << "every unbroken wheel brakes, driven or not; " << c.power;
        if (c.power < 0) EXPECT_LT(chassis.Velocity().x, before) << "the move body pushes backwards";
    }
}

TEST_F(VehicleTest, AutomaticModeKeepsItsSetUpAndNeedsThePlayScene) {
    Floor();
    Vehicle& v = Cart();
    v.StartSimulate(1, false);
    Rigidbody& booster = *v.GetGameObject().FindChild("booster")->GetComponent<Rigidbody>();
    // In manual mode -1 would stop the motor and set the brakes; here both must stay as the start
    // left them.
    v.DismountPower = -1;
    Steps(15);
    EXPECT_TRUE(Wheel(v, "wheelR").AxleJoint()->UseMotor());
    EXPECT_FALSE(Wheel(v, "wheelR").AxleJoint()->UseSpring());
    // The shove is over by now; without the play scene the move body gets nothing more.
    const float vx = booster.Velocity().x;
    Steps(1);
    EXPECT_NEAR(booster.Velocity().x, vx, 0.5f);
}

TEST_F(VehicleTest, PushShoveFadesOverExactlyTenSteps) {
    // Without gravity the shove is the only force, so the velocity gained in a step can be worked
    // out exactly.
    Physics::SetGravity({0, 0, 0});
    GameObject* root = GameObject::Create("Pusher");
    TemplateResult t = TemplateLoader::LoadText(R"({ "name": "Pusher",
      "components": [ { "type": "Vehicle", "_pushBody": "@body", "_pushBodyForce": [500, 100] } ],
      "children": [ { "name": "body", "components": [ { "type": "Rigidbody", "mass": 2, "isKinematic": true },
                                                      { "type": "SphereCollider", "radius": 0.2 } ] } ] })",
                                                "Vehicles/Pusher.json");
    ASSERT_TRUE(t.root) << t.error;
    Destroy(root);
    Vehicle& v = *Instantiate(*t.root)->GetComponent<Vehicle>();
    Rigidbody& body = *v.GetGameObject().FindChild("body")->GetComponent<Rigidbody>();
    // Half power turns the force (500, 100) into (250, 50), the 250 used below.
    v.StartSimulate(0.5f, false);
    float last = 0;
    for (int i = 0; i < 14; ++i) {
        Steps(1);
        // Step 0 gains 125 times the step length, step 9 gains 12.5 times it, and steps 10 to 13
        // gain nothing.
        const float gained = body.Velocity().x - last;
        last = body.Velocity().x;
        // Force 250 x (1 - i/10) over one step on mass 2.
        const float expected = i < 10 ? 250 * (1 - i / 10.0f) / 2 * Time::kFixedDeltaTime : 0;
        EXPECT_NEAR(gained, expected, 1e-3f) << "step " << i;
    }
    // Fading scales both axes alike, so the ratio stays 100 / 500 = 0.2.
    EXPECT_NEAR(body.Velocity().y / body.Velocity().x, 0.2f, 1e-4f);
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(VehicleTest, EngineFallsSilentForGoodWithTheLastDrivenWheel) {
    Floor();
    Vehicle& v = Cart();
    v.StartSimulate(1, false);
    engine.RunFrames(30, Time::kFixedDeltaTime);
    EngineAudio& sound = *v.EngineAudio();
    EXPECT_GT(v.EngineAudioValue(), 0.2f) << "the driven wheel spins up";
    EXPECT_FALSE(sound.IsMuted());
    EXPECT_GT(sound.Value(), sound.Pitch);

    // The hinge gives way under almost any load. This is the only driven wheel, so losing it
    // breaks the engine although the front wheel is still on.
    Wheel(v, "wheelR").AxleJoint()->SetBreakForce(0.001f);
    engine.RunFrames(3, Time::kFixedDeltaTime);
    ASSERT_TRUE(Wheel(v, "wheelR").IsBroken());
    EXPECT_EQ(v.GetBrokenPartsCount(), 1);
    EXPECT_TRUE(v.IsEngineBroken());
    EXPECT_EQ(v.EngineAudioValue(), 0);
    // The broken wheel still spins, but the engine stays silent.
    engine.RunFrames(20, Time::kFixedDeltaTime);
    EXPECT_TRUE(sound.IsMuted());
    EXPECT_EQ(sound.Value(), sound.Pitch);
}

TEST_F(VehicleTest, AddForcePushesOnlyPartsStillOn) {
    Physics::SetGravity({0, 0, 0});
    Vehicle& v = Cart();
    v.StartSimulate(0, false);
    // The joint still holds when the first push is given, so the wheel gets that push too. It
    // breaks during the step, before the second push.
    Wheel(v, "wheelF").AxleJoint()->SetBreakForce(0);
    v.AddForce(0, 100);
    Steps(1);
    ASSERT_EQ(v.GetBrokenPartsCount(), 1);
    v.AddForce(0, 100);
    Steps(1);
    const Rigidbody& broken = *Wheel(v, "wheelF").Body();
    const Rigidbody& chassis = *v.GetGameObject().FindChild("chassis")->GetComponent<Rigidbody>();
    EXPECT_GT(chassis.Velocity().y, 0);
    EXPECT_LT(broken.Velocity().y, chassis.Velocity().y) << "the broken wheel got one push, the rest two";
    Physics::SetGravity({0, -9.81f, 0});
}

}  // namespace rt::test
