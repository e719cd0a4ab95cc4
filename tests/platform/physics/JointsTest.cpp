#include <cmath>

#include "PhysicsFixture.h"

namespace rt::test {

class PhysicsJoints : public PhysicsTest {
protected:
    // A bar hanging from a fixed post by a hinge at its top end.
    HingeJoint& Pendulum(Vector3 pivot, float length = 1, float mass = 1) {
        post = Box("post", pivot, {0.2f, 0.2f, 0.2f});
        Body(post).SetIsKinematic(true);
        bar = Box("bar", pivot - Vector3(0, length / 2, 0), {0.1f, length, 0.1f}, mass);
        auto& hinge = bar->AddComponent<HingeJoint>();
        hinge.SetConnectedBody(&Body(post));
        hinge.SetAnchor({0, length / 2, 0});
        return hinge;
    }
    GameObject* post = nullptr;
    GameObject* bar = nullptr;
};

TEST_F(PhysicsJoints, SpringSettlesAtItsTargetAngle) {
    for (float target : {60.0f, -45.0f, 120.0f}) {
        HingeJoint& hinge = Pendulum({0, 0, 0});
        Body(bar).SetUseGravity(false);
        hinge.SetUseSpring(true);
        hinge.SetSpring({20, 2, target});
        Steps(400);
        EXPECT_NEAR(hinge.Angle(), target, 1.0f);
        EXPECT_NEAR(bar->GetTransform().Rotation().ZAngle(), target, 1.0f) << "positive turns counter-clockwise";
        Destroy(post);
        Destroy(bar);
        Steps(1);
    }
}

TEST_F(PhysicsJoints, StiffSpringsAreNotSoftened) {
    // A light bar held level against gravity: the sag is about the gravity torque over the spring
    // (0.14 degrees). Bullet would cap this spring for so light a bar and let it sag some 5 degrees.
    HingeJoint& hinge = Pendulum({0, 0, 0}, 1, 0.1f);
    bar->GetTransform().SetPosition({0.5f, 0, 0});
    bar->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    Steps(1);
    hinge.SetUseSpring(true);
    hinge.SetSpring({200, 5, 0});
    Steps(300);
    const float gravityTorque = 0.1f * 9.81f * 0.5f;
    EXPECT_NEAR(hinge.Angle(), -gravityTorque / 200 * kRad2Deg, 0.15f);
}

TEST_F(PhysicsJoints, MotorReachesItsTargetVelocity) {
    HingeJoint& hinge = Pendulum({0, 0, 0});
    Body(bar).SetUseGravity(false);
    Body(bar).SetAngularDrag(0);
    hinge.SetUseMotor(true);
    hinge.SetMotor({-90, 50, false});
    Steps(100);
    EXPECT_NEAR(hinge.Velocity(), -90, 0.5f);
    EXPECT_NEAR(Body(bar).AngularVelocity().z, -90 * kDeg2Rad, 0.01f);

    // Free spin: spun faster by hand, the motor does not brake it.
    hinge.SetMotor({-90, 50, true});
    Body(bar).SetAngularVelocity({0, 0, -16});
    Steps(10);
    EXPECT_LT(hinge.Velocity(), -150);
    // Without free spin it does.
    hinge.SetMotor({-90, 50, false});
    Steps(50);
    EXPECT_NEAR(hinge.Velocity(), -90, 0.5f);
    // Switched off at run time: it coasts.
    hinge.SetUseMotor(false);
    Steps(2);
    const float coasting = hinge.Velocity();
    Steps(20);
    EXPECT_NEAR(hinge.Velocity(), coasting, 1.0f);
    EXPECT_LT(coasting, -85);
}

TEST_F(PhysicsJoints, LimitsHold) {
    HingeJoint& hinge = Pendulum({0, 0, 0});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30, 45});
    hinge.SetUseMotor(true);
    hinge.SetMotor({360, 100, false});
    float most = -1000;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        most = std::max(most, hinge.Angle());
    }
    EXPECT_NEAR(hinge.Angle(), 45, 1.5f);
    EXPECT_LT(most, 47);
    hinge.SetMotor({-360, 100, false});
    Steps(150);
    EXPECT_NEAR(hinge.Angle(), -30, 1.5f);
}

TEST_F(PhysicsJoints, BreaksWhenItsForcePassesTheBreakForceAndIsGone) {
    // 1 kg hanging by a fixed joint: it carries its weight, then a pull that grows 1 N a step.
    post = Box("post", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    Body(post).SetIsKinematic(true);
    GameObject* weight = Box("weight", {0, -1, 0}, {0.5f, 0.5f, 0.5f}, 1);
    auto& log = weight->AddComponent<CallbackLog>();
    auto& joint = weight->AddComponent<FixedJoint>();
    joint.SetConnectedBody(&Body(post));
    joint.SetBreakForce(30);
    Ref<FixedJoint> ref(&joint);
    Steps(30);
    EXPECT_NEAR(joint.CurrentForce().y, 9.81f, 0.05f) << "the joint holds the weight up";

    int brokeAt = -1;
    float lastForce = 0;
    for (int i = 1; i <= 40 && brokeAt < 0; ++i) {
        Body(weight).AddForce({0, -float(i), 0});
        engine.Tick(0.02f);
        if (log.Count("JointBreak")) brokeAt = i;
        else lastForce = ref->CurrentForce().Magnitude();
    }
    // 9.81 + 21 > 30 >= 9.81 + 20
    EXPECT_EQ(brokeAt, 21);
    EXPECT_LE(lastForce, 30);
    ASSERT_EQ(log.Count("JointBreak"), 1);
    EXPECT_GT(log.First("JointBreak")->value, 30);
    EXPECT_NEAR(log.First("JointBreak")->value, 30.81f, 0.2f);
    EXPECT_EQ(ref.Get(), nullptr) << "destroyed at the end of the frame";
    EXPECT_EQ(weight->GetComponent<FixedJoint>(), nullptr);
    Steps(20);
    EXPECT_LT(weight->GetTransform().Position().y, -1.5f) << "falls free";
    EXPECT_EQ(log.Count("JointBreak"), 1);
}

TEST_F(PhysicsJoints, BreakTorqueOnAHinge) {
    // A bar held level by locked limits; its weight's torque about the hinge is 1 x 9.81 x 1.
    HingeJoint& hinge = Pendulum({0, 0, 0}, 2, 1);
    bar->GetTransform().SetPosition({1, 0, 0});
    bar->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    hinge.SetUseLimits(true);
    hinge.SetLimits({0, 0});
    hinge.SetBreakTorque(15);
    auto& log = bar->AddComponent<CallbackLog>();
    Steps(50);
    EXPECT_NEAR(hinge.CurrentTorque().z, 9.81f, 0.3f);
    EXPECT_NEAR(hinge.CurrentForce().y, 9.81f, 0.3f);
    EXPECT_EQ(log.Count("JointBreak"), 0) << "the lever of its force is not counted as torque";
    Body(bar).SetMass(2);
    Steps(50);
    EXPECT_EQ(log.Count("JointBreak"), 1);
}

TEST_F(PhysicsJoints, FixedJointMadeAtRunTimeCarriesABodyAndBreaks) {
    Ground();
    GameObject* cart = Box("cart", {0, 0.5f, 0}, {2, 1, 1}, 5);
    GameObject* rider = Box("rider", {0, 1.5f, 0}, {0.5f, 1, 0.5f}, 1);
    Steps(20);
    Body(cart).SetIsKinematic(true);
    auto& log = rider->AddComponent<CallbackLog>();
    FixedJoint& grip = rider->AddComponent<FixedJoint>();
    grip.SetConnectedBody(&Body(cart));
    grip.SetAnchor({0, -0.5f, 0});
    grip.SetBreakTorque(20);
    // Speeds up and slows down at 2.5 m/s^2: a sudden start or stop would twist the grip off.
    float x = 0, v = 0;
    for (int i = 0; i < 50; ++i) {
        v += (i < 25 ? 2.5f : -2.5f) * 0.02f;
        x += v * 0.02f;
        Body(cart).MovePosition({x, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(rider->GetTransform().Position().x, x, 0.02f) << "carried along";
    EXPECT_GT(x, 0.6f);
    EXPECT_NEAR(rider->GetTransform().Position().y, 1.5f, 0.02f);
    EXPECT_TRUE(grip.IsLinked());
    Steps(10);  // the cart has stopped
    EXPECT_EQ(log.Count("JointBreak"), 0);
    // A twist beyond its break torque.
    Body(rider).AddTorque({0, 0, 40});
    Steps(1);
    EXPECT_EQ(log.Count("JointBreak"), 1);
    EXPECT_TRUE(rider->GetComponent<FixedJoint>() == nullptr);
}

TEST_F(PhysicsJoints, BrokenJointsBodiesCollideAgain) {
    // Two overlapping boxes joined: no contact while joined, pushed apart once the joint breaks.
    GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1});
    GameObject* b = Box("b", {0.6f, 0, 0}, {1, 1, 1});
    Body(a).SetUseGravity(false);
    Body(b).SetUseGravity(false);
    auto& log = a->AddComponent<CallbackLog>();
    auto& joint = b->AddComponent<FixedJoint>();
    joint.SetConnectedBody(&Body(a));
    joint.SetBreakForce(5);
    Steps(20);
    EXPECT_EQ(log.Count("CollisionEnter"), 0);
    EXPECT_NEAR(b->GetTransform().Position().x - a->GetTransform().Position().x, 0.6f, 1e-3f);
    Body(b).AddForce({-300, 0, 0});  // into a: far past the break force
    Steps(1);
    EXPECT_EQ(b->GetComponent<FixedJoint>(), nullptr);
    Steps(100);
    EXPECT_GE(log.Count("CollisionEnter"), 1);
    EXPECT_GT(std::fabs(b->GetTransform().Position().x - a->GetTransform().Position().x), 0.95f) << "pushed apart";
}

TEST_F(PhysicsJoints, WorldHeldJointAndBodiesThatLeave) {
    // No connected body: held by the world at the anchor.
    GameObject* lamp = Box("lamp", {3, 2, 0}, {0.2f, 1, 0.2f});
    auto& hinge = lamp->AddComponent<HingeJoint>();
    hinge.SetAnchor({0, 0.5f, 0});
    lamp->GetTransform().SetRotation(Quaternion::Euler(0, 0, 0));
    Body(lamp).SetAngularVelocity({0, 0, 3});
    Steps(200);
    const Vector3 top = lamp->GetTransform().TransformPoint({0, 0.5f, 0});
    EXPECT_NEAR(top.x, 3, 0.02f);
    EXPECT_NEAR(top.y, 2.5f, 0.02f);

    // A joint whose connected body is switched off waits, and holds again when it is back.
    HingeJoint& swing = Pendulum({0, 5, 0});
    Steps(5);
    post->SetActive(false);
    Steps(5);
    EXPECT_FALSE(swing.IsLinked());
    EXPECT_LT(bar->GetTransform().Position().y, 4.5f) << "falls while unlinked";
    post->SetActive(true);
    Steps(1);
    EXPECT_TRUE(swing.IsLinked());
}

}  // namespace rt::test
