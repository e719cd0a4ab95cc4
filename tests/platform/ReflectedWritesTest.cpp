// Writes by name (tweens, replay curves, the editor, copies) reach the engine as setter calls do.
#include <gtest/gtest.h>

#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tweens.h"

namespace rt::test {

class ReflectedWrites : public PhysicsTest {};

TEST_F(ReflectedWrites, ATweenOfASphereRadiusMovesWhereThingsTouchIt) {
    GameObject* ball = Make("ball", {0, 0, 0});
    auto& sphere = ball->AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    // Stands three units to the side, out of the way of the ray that measures the ball.
    GameObject* rider = Box("rider", {3, 0.5f, 0}, {1, 1, 1});
    Ground(-0.5f);
    auto& riderSphere = rider->AddComponent<SphereCollider>();
    // At 0.1 this sphere is hidden inside the unit box, which carries the body. At 1.0 it reaches
    // 0.5 below the box's underside, which is where the expected lift of 0.5 comes from.
    riderSphere.SetRadius(0.1f);
    Steps(30);
    const float restY = rider->GetTransform().Position().y;

    // Measures the ball as the physics world sees it, by a ray straight down from y = 5; -100
    // means that nothing was hit. Reading Radius() alone would miss a change that never reached
    // the engine.
    auto top = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit) ? hit.point.y : -100.0f;
    };
    Steps(1);
    EXPECT_NEAR(top(), 0.5f, 1e-3f);
    Tweens::Float(sphere, "radius", 1.5f, 0.5f);
    Tweens::Float(riderSphere, "radius", 1.0f, 0.5f);
    Steps(10);
    EXPECT_GT(top(), 0.7f) << "half way the world's sphere has grown";
    EXPECT_LT(top(), 1.3f);
    Steps(40);
    EXPECT_FLOAT_EQ(sphere.Radius(), 1.5f);
    EXPECT_NEAR(top(), 1.5f, 1e-3f);
    EXPECT_NEAR(rider->GetTransform().Position().y, restY + 0.5f, 0.05f)
        << "the grown collider lifts its body off the ground";
}

TEST_F(ReflectedWrites, AHingeSpringTargetSetByNameTurnsTheJoint) {
    GameObject* post = Box("post", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    // A fixed post and a bar without weight leave the spring as the only thing that turns the
    // joint.
    Body(post).SetIsKinematic(true);
    GameObject* bar = Box("bar", {0, -0.5f, 0}, {0.1f, 1, 0.1f});
    Body(bar).SetUseGravity(false);
    auto& hinge = bar->AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&Body(post));
    // Half a unit above the bar's centre at y = -0.5, the anchor lies at the origin, the centre of
    // the post.
    hinge.SetAnchor({0, 0.5f, 0});
    hinge.SetUseSpring(true);
    hinge.SetSpring({20, 2, 0});
    Steps(20);
    EXPECT_NEAR(hinge.Angle(), 0, 1);

    // The dotted name reaches one number inside the spring struct. The result tests false if there
    // is no such property.
    const FloatProperty target = FindFloatProperty(hinge, "spring.targetPosition");
    ASSERT_TRUE(target);
    target.set(60);
    EXPECT_FLOAT_EQ(hinge.Spring().targetPosition, 60);
    Steps(300);
    EXPECT_NEAR(hinge.Angle(), 60, 1.5f);

    // And a tween of it, as a replay curve or an animation would drive it.
    Tweens::Float(hinge, "spring.targetPosition", -30, 0.2f);
    Steps(300);
    EXPECT_NEAR(hinge.Angle(), -30, 1.5f);
    // Properties are written as floats, so a bool takes 0 for false.
    FindFloatProperty(hinge, "useSpring").set(0);
    EXPECT_FALSE(hinge.UseSpring());
}

TEST_F(ReflectedWrites, CopiesOfLiveBodiesKeepTheirSettings) {
    GameObject* box = Box("box", {0, 2, 0}, {1, 1, 1}, 3);
    Body(box).SetIsKinematic(true);
    Body(box).SetCenterOfMass({0.25f, 0, 0});
    // Lets the body live in the world before it is copied, so the copy is taken from a running
    // body and not from fresh settings.
    Steps(2);
    GameObject* copy = Instantiate(*box);
    Steps(2);
    EXPECT_TRUE(Body(copy).IsKinematic());
    EXPECT_FLOAT_EQ(Body(copy).Mass(), 3);
    EXPECT_NEAR(Body(copy).CenterOfMass().x, 0.25f, 1e-5f);
    EXPECT_NEAR(copy->GetTransform().Position().y, 2, 1e-4f) << "a kinematic copy does not fall";
}

}  // namespace rt::test
