/*
 * Runs rigid bodies through fixed physics steps and compares their poses and velocities with
 * values worked out by hand. Each test places its objects, sets up their bodies, advances with
 * Steps and only then reads the result, except where it checks that a query or getter works
 * without a step. The expected numbers rest on a step of 0.02 s and on motion in the z = 0 plane
 * with turning about z alone. Objects made with mass 0 serve as fixed scenery.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace rt::test {

using PhysicsBodies = PhysicsTest;

TEST_F(PhysicsBodies, FallsOnGroundAndRestsOnIt) {
    Ground();
    GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1});
    // 150 steps are 3 s. The box falls 2.5 m in about 0.7 s, which leaves the rest for settling
    // with its centre half a box above the ground.
    Steps(150);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(Body(box).Velocity().Magnitude(), 0.05f);
}

TEST_F(PhysicsBodies, StayInThePlaneAndTurnOnlyAboutZ) {
    // Boxes knocked about by a slope, a spinning wheel and each other.
    Ground();
    GameObject* slope = Box("slope", {0, 1, 0}, {6, 0.3f, 4}, 0);
    // Tilting the slope about x and y as well gives its surface a normal that leans out of the
    // plane, so contacts try to push the boxes along z.
    slope->GetTransform().SetRotation(Quaternion::Euler(20, 30, 25));
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        // Neighbours overlap sideways (0.4 apart, 0.5 wide) but are 0.6 apart in height and only
        // 0.4 tall, so no two boxes start inside each other.
        boxes.push_back(Box("b" + std::to_string(i), {-2.0f + 0.4f * (i % 4), 3.0f + i * 0.6f, 0}, {0.5f, 0.4f, 0.6f}));
        // The x and y torque and the z push on the next line must be dropped by the body; only the
        // torque about z and the push in x and y may act.
        Body(boxes.back()).AddTorque({3, -4, 2}, ForceMode::Impulse);
        Body(boxes.back()).AddForce({1, 2, 5}, ForceMode::VelocityChange);
    }
    for (int s = 0; s < 200; ++s) {
        // Checking after every single step catches a body that leaves the plane briefly and is
        // pulled back. Position and speed along z must be exactly 0, not merely small.
        Steps(1);
        for (GameObject* b : boxes) {
            const Transform& t = b->GetTransform();
            ASSERT_EQ(t.Position().z, 0.0f) << b->Name() << " at step " << s;
            const Quaternion q = t.Rotation();
            ASSERT_NEAR(q.x, 0, 1e-5f) << b->Name();
            ASSERT_NEAR(q.y, 0, 1e-5f) << b->Name();
            ASSERT_EQ(Body(b).Velocity().z, 0.0f);
        }
    }
}

TEST_F(PhysicsBodies, ForceModes) {
    // One step of each mode on a 2 kg body without gravity: the velocity it gains.
    struct Case {
        ForceMode mode;
        float expected;  // speed gained from a push of 10 along x
    };
    // For a push of 10 on 2 kg this gives 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and
    // 10 for VelocityChange: only the first two depend on the step, and only Force and Impulse on
    // the mass.
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1}, 2);
        Body(go).SetUseGravity(false);
        Body(go).AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(Body(go).Velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // Had the push stayed in place, Force would now read 0.2 instead of 0.1.
        Steps(1);
        EXPECT_NEAR(Body(go).Velocity().x, c.expected, 1e-4f) << "a force lasts one step";
        // The next case puts its box in the same place, so this one has to be gone from the world
        // first.
        Destroy(go);
        Steps(1);
    }
}

TEST_F(PhysicsBodies, TorqueAndForceAtPositionSpinAboutZ) {
    GameObject* go = Box("box", {0, 0, 0}, {2, 1, 1}, 1);
    Body(go).SetUseGravity(false);
    // Drag on the spin would pull the result below the exact value expected.
    Body(go).SetAngularDrag(0);
    // The same impulse does two things: it moves the 1 kg box at 1 m/s and turns it at 1 / (5 /
    // 12) = 2.4 rad/s.
    Body(go).AddForceAtPosition({0, 1, 0}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    // 1 kg box 2 x 1: inertia about z is (4 + 1) / 12; an impulse 1 at lever 1.
    EXPECT_NEAR(Body(go).AngularVelocity().z, 12.0f / 5.0f, 1e-3f);
    EXPECT_NEAR(Body(go).Velocity().y, 1.0f, 1e-4f);
    // The z part cancels the 2.4 rad/s exactly, whatever the inertia, because VelocityChange
    // ignores it. The 5s about x and y must have no effect.
    Body(go).AddTorque({5, 5, -12.0f / 5.0f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(Body(go).AngularVelocity().z, 0, 1e-3f);
    EXPECT_EQ(Body(go).AngularVelocity().x, 0);
}

TEST_F(PhysicsBodies, ExplosionPushesNearBodiesMoreAndNoneBeyondItsRadius) {
    std::vector<GameObject*> boxes;
    for (float x : {1.0f, 2.0f, 4.0f, 6.0f}) {
        boxes.push_back(Box("b", {x, 0, 0}, {0.5f, 0.5f, 0.5f}));
        Body(boxes.back()).SetUseGravity(false);
    }
    for (GameObject* b : boxes) Body(b).AddExplosionForce(100, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    // A single step keeps the boxes from meeting: at 80 and 60 m/s the first gains 0.4 m on the
    // second, and the gap between them was 0.5 m.
    Steps(1);
    const float v1 = Body(boxes[0]).Velocity().x, v2 = Body(boxes[1]).Velocity().x, v4 = Body(boxes[2]).Velocity().x;
    // The push falls off evenly with the distance to the centre of the box: at 1 m of 5 it is 100
    // * 0.8 = 80. The near face, at 0.75 m, would give 85.
    EXPECT_NEAR(v1, 100 * (1 - 1 / 5.0f), 1e-2f);
    EXPECT_GT(v1, v2);
    EXPECT_GT(v2, v4);
    EXPECT_GT(v4, 0);
    EXPECT_EQ(Body(boxes[3]).Velocity().Magnitude(), 0) << "beyond the radius";

    // The upward modifier lifts: a body level with the blast goes up as well as away.
    GameObject* lifted = Box("lifted", {-2, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(lifted).SetUseGravity(false);
    Body(lifted).AddExplosionForce(10, {0, 0, 0}, 0, 1, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_LT(Body(lifted).Velocity().x, 0);
    EXPECT_GT(Body(lifted).Velocity().y, 0);
    EXPECT_NEAR(Body(lifted).Velocity().Magnitude(), 10, 1e-3f) << "radius 0: full force";
}

TEST_F(PhysicsBodies, KinematicPistonPushesABoxAndIsNotPushedBack) {
    Ground();
    GameObject* piston = Box("piston", {-2, 0.5f, 0}, {1, 1, 2}, 50);
    Body(piston).SetIsKinematic(true);
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, 5);
    Steps(20);
    for (int s = 0; s < 75; ++s) {
        // The piston moves 0.04 m a step and needs 25 steps to close the 1 m gap to the box. After
        // 75 steps its centre is at 1 and its face at 1.5, so the box has to be near 2 or beyond.
        Body(piston).MovePosition({-2 + 0.04f * (s + 1), 0.5f, 0});
        Steps(1);
        EXPECT_NEAR(Body(piston).Position().x, -2 + 0.04f * (s + 1), 1e-4f) << "the box never holds it back";
    }
    EXPECT_NEAR(Body(piston).Velocity().x, 0.04f / 0.02f, 1e-3f) << "its velocity comes from the move";
    EXPECT_GT(box->GetTransform().Position().x, 1.9f) << "pushed ahead of the piston";
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);

    // A heavy weight dropped on a kinematic platform does not move it (it is massless to Bullet).
    GameObject* platform = Box("platform", {10, 2, 0}, {3, 0.2f, 2}, 1);
    Body(platform).SetIsKinematic(true);
    Box("weight", {10, 4, 0}, {1, 1, 1}, 500);
    // 2 s is ample for the 1.4 m drop onto the platform, which must then be at exactly its old
    // position.
    Steps(100);
    EXPECT_EQ(platform->GetTransform().Position(), Vector3(10, 2, 0));
}

TEST_F(PhysicsBodies, TransformMovesByGameCodeTeleportBodies) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1});
    Body(go).SetUseGravity(false);
    Body(go).SetVelocity({1, 0, 0});
    Steps(10);
    go->GetTransform().SetPosition({5, 5, 0});
    go->GetTransform().SetRotation(Quaternion::Euler(0, 0, 30));
    // The step carries on from the new place with the old velocity: 5 + 1 * 0.02 = 5.02.
    Steps(1);
    EXPECT_NEAR(go->GetTransform().Position().x, 5.02f, 1e-4f) << "moved there, velocity kept";
    EXPECT_NEAR(go->GetTransform().Rotation().ZAngle(), 30, 1e-3f);

    // A kinematic body set by its transform jumps there without a velocity.
    GameObject* k = Box("k", {0, -5, 0}, {1, 1, 1});
    Body(k).SetIsKinematic(true);
    Steps(1);
    k->GetTransform().SetPosition({3, -5, 0});
    Steps(1);
    EXPECT_EQ(Body(k).Position(), Vector3(3, -5, 0));
    // Treated like MovePosition, a jump of 3 m in one step would show as 150 m/s and fling away
    // whatever it touched.
    EXPECT_EQ(Body(k).Velocity(), Vector3());

    // Queries see the move before any step.
    go->GetTransform().SetPosition({-20, 0, 0});
    // No step runs after SetPosition, so the query itself has to bring the moved body up to date.
    EXPECT_EQ(Physics::OverlapSphere({-20, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(PhysicsBodies, CollidersBelowABodyMakeOneCompoundBody) {
    Ground();
    // A dumbbell: two spheres on children of one body, its mass centre between them.
    GameObject* root = Make("dumbbell", {0, 3, 0});
    root->AddComponent<Rigidbody>().SetMass(2);
    GameObject* left = Make("left", {-1, 3, 0}, root);
    left->AddComponent<SphereCollider>().SetRadius(0.3f);
    GameObject* right = Make("right", {1, 3, 0}, root);
    right->AddComponent<SphereCollider>().SetRadius(0.3f);
    Steps(1);
    EXPECT_NEAR(Body(root).WorldCenterOfMass().x, 0, 1e-4f);
    // A collider finds its body by looking up through its parents, as the child has no Rigidbody
    // itself.
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), &Body(root));
    Steps(150);
    EXPECT_NEAR(root->GetTransform().Position().y, 0.3f, 0.03f) << "rests on both spheres";
    EXPECT_NEAR(right->GetTransform().Position().x - left->GetTransform().Position().x, 2, 1e-3f);

    // Its own collider leaving it makes the body lighter on one side: it tips over.
    right->SetActive(false);
    Steps(1);
    // Only the left sphere still counts, so the mass centre moves from the middle to that sphere,
    // 1 m to the left.
    EXPECT_NEAR(Body(root).WorldCenterOfMass().x, -1, 1e-3f);

    // Without the body the colliders are static: they hang where they are put.
    root->GetComponent<Rigidbody>()->SetEnabled(false);
    root->GetTransform().SetPosition({0, 5, 0});
    // In this 1 s a body still under gravity would drop almost 5 m.
    Steps(50);
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    RaycastHit hit;
    // The height and x are read from the child, not written as constants, because the dumbbell may
    // have turned a little. The ray comes from above and meets the sphere at its top, one radius
    // over the centre.
    ASSERT_TRUE(Physics::Raycast({left->GetTransform().Position().x, 9, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, left->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, left->GetTransform().Position().y + 0.3f, 1e-3f);
}

TEST_F(PhysicsBodies, ScaleAppliesToShapes) {
    Ground();
    GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1});
    box->GetTransform().SetLocalScale({2, 3, 1});
    GameObject* ball = Make("ball", {5, 3, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>().SetRadius(0.5f);
    ball->GetTransform().SetLocalScale({1, 2, 1});
    Steps(150);
    // The 1 m box is 3 m tall after scaling and rests at 1.5; the ball takes its largest scale, 2,
    // and rests at 0.5 * 2 = 1.
    EXPECT_NEAR(box->GetTransform().Position().y, 1.5f, 0.03f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.03f) << "radius scaled by the largest axis";
    const Bounds b = box->GetComponent<Collider>()->GetBounds();
    EXPECT_NEAR(b.size().x, 2, 1e-3f);
    EXPECT_NEAR(b.size().y, 3, 1e-3f);

    // Scaled while lying there: rebuilt at the new size.
    box->GetTransform().SetLocalScale({2, 1, 1});
    // The box now hangs 1 m above its resting height, so the rebuild also has to get a body moving
    // that may have fallen asleep.
    Steps(100);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsBodies, CapsuleAndPolygonShapes) {
    Ground();
    GameObject* lying = Make("lying", {0, 2, 0});
    lying->AddComponent<Rigidbody>();
    auto& capsule = lying->AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(2);
    capsule.SetDirection(0);
    GameObject* wedge = Make("wedge", {4, 2, 0});
    wedge->AddComponent<Rigidbody>();
    wedge->AddComponent<PolygonCollider>().SetPoints({{-1, 0}, {1, 0}, {0, 1}});
    Steps(150);
    EXPECT_NEAR(lying->GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(std::fabs(lying->GetTransform().Rotation().ZAngle()), 0, 1) << "a capsule along x lies flat";
    // The transform sits at the polygon's origin, on the base line, not at its mass centre a third
    // of the way up, so it rests at 0 and not at 0.33.
    EXPECT_NEAR(wedge->GetTransform().Position().y, 0, 0.03f) << "the triangle stands on its base";
    // The height of 2 includes the round ends; adding the radius at each end would give 2.5.
    EXPECT_NEAR(lying->GetComponent<Collider>()->GetBounds().size().x, 2, 1e-3f);
}

TEST_F(PhysicsBodies, KeepAwakeAndSleep) {
    Ground();
    GameObject* sleeper = Box("sleeper", {0, 0.5f, 0}, {1, 1, 1});
    GameObject* awake = Box("awake", {3, 0.5f, 0}, {1, 1, 1});
    Body(awake).SetKeepAwake(true);
    Steps(200);
    EXPECT_TRUE(Body(sleeper).IsSleeping());
    EXPECT_FALSE(Body(awake).IsSleeping());
    Body(sleeper).AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(Body(sleeper).IsSleeping()) << "a push wakes it";
    // 5 steps at 5 m/s lift it nearly 0.5 m, less some 0.06 m for gravity, well over the 0.6
    // limit.
    Steps(5);
    EXPECT_GT(sleeper->GetTransform().Position().y, 0.6f);
}

TEST_F(PhysicsBodies, InterpolationShowsPosesBetweenSteps) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1});
    Body(go).SetUseGravity(false);
    Body(go).SetInterpolation(RigidbodyInterpolation::Interpolate);
    Body(go).SetVelocity({1, 0, 0});
    Steps(5);
    // Half-step frames: the shown pose lies between the last two steps.
    engine.Tick(0.01f);
    // The steps put the body at 0.1 and before that at 0.08; half a step later the shown pose lies
    // between those, while Body still gives 0.1.
    const float shownBefore = go->GetTransform().Position().x;
    const float body = Body(go).Position().x;
    EXPECT_LT(shownBefore, body);
    EXPECT_GT(shownBefore, body - 0.02f);
    // The two half-frames add up to one step, to 0.12. Starting from the shown pose would give a
    // smaller number.
    engine.Tick(0.01f);  // a step: it went on from its own pose, not the shown one
    EXPECT_NEAR(Body(go).Position().x, body + 0.02f, 1e-5f);
}

TEST_F(PhysicsBodies, PendingBodiesBuildWhenAsked) {
    GameObject* go = Box("box", {0, 10, 0}, {1, 1, 1});
    Body(go).AddForce({0, 3, 0}, ForceMode::VelocityChange);  // before any step
    // No step has run yet, so the push and this reading both need the body to be built on demand.
    EXPECT_NEAR(Body(go).Velocity().y, 3, 1e-5f);
    // Settings reach a built body.
    Body(go).SetUseGravity(false);
    // With gravity still on, these 0.2 s would take almost 2 m/s off the speed.
    Steps(10);
    EXPECT_NEAR(Body(go).Velocity().y, 3, 1e-4f);
    Body(go).SetDrag(10);
    Steps(10);
    // Drag 10 divides the speed by 1 + 10 * 0.02 = 1.2 each step. Allowing nine of the ten steps
    // leaves some slack: 3 / 1.2^9 is about 0.58.
    EXPECT_LT(Body(go).Velocity().y, 3 * std::pow(1 / 1.2f, 9.0f));
}

}  // namespace rt::test
