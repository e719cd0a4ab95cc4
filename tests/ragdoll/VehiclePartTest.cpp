#include "VehicleFixture.h"
#include "platform/core/Math.h"
#include "platform/physics/HingeJoint.h"

namespace rt::test {

TEST_F(VehicleTest, CrashStrengthOnlyGrowsWithForcesBeyondTheLimit) {
    struct Case {
        float force, mass, strength;
        int points;
    };
    for (const Case c : {Case{1.2e9f, 4, 21, 2100}, Case{1.1e9f, 4, 1, 100}, Case{0, 4, 1, 100}, Case{5000, 2, 0.5f, 50},
                         Case{1.15e9f, 0, 10, 1000}}) {
        const float s = VehiclePart::CrashStrength(c.force, c.mass);
        EXPECT_NEAR(s, c.strength, 1e-3f) << c.force;
        EXPECT_EQ(Mathf::RoundToInt(s * 100), c.points) << c.force;
    }
}

TEST_F(VehicleTest, BrokenPartThrowsCrashHalfWayToWhatHeldIt) {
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
    CallHandler(wheel, "ShowCrash", std::string("0.5_3;-2;0"));
    EXPECT_EQ(Emitted("Crash"), 5);
    EXPECT_NEAR((crash->GetTransform().Position() - Vector3{3, -2, 0}).Magnitude(), 0, 1e-5f);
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
        SetUp();
        GameObject* floor = Floor(c.ground);
        Vehicle& v = Cart();
        v.StartSimulate(1, false);
        Rigidbody& chassis = *v.GetGameObject().FindChild("chassis")->GetComponent<Rigidbody>();
        VehicleWheel& wheel = Wheel(v, "wheelR");
        if (c.spin) {
            chassis.SetIsKinematic(true);
        } else {
            wheel.AxleJoint()->SetUseMotor(false);
            for (VehiclePart* p : v.Parts()) {
                p->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
                if (auto* w = dynamic_cast<VehicleWheel*>(p)) w->Body()->SetAngularVelocity({0, 0, -6 / 0.3f});
            }
        }
        int dust = 0;
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            dust += Emitted("WheelDust");
            ParticlesManager::Get("WheelDust")->Particle()->Clear();
        }
        EXPECT_EQ(dust > 0, c.dust) << c.what << " grip " << wheel.Grip();
        if (c.roll) EXPECT_NEAR(wheel.Grip(), 1, 0.1f) << c.what;
        if (c.spin) EXPECT_LT(wheel.Grip(), 0.1f) << c.what;
        (void)floor;
    }
}

}  // namespace rt::test
