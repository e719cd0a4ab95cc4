/*
 * Drives the physics world through scene changes, callbacks and global settings, and checks the
 * effect from outside through transforms, velocities and queries. Each test places boxes, changes
 * one thing and advances time, with Steps for whole physics steps or engine.Tick for frames. The
 * expected numbers rest on a step of 0.02 s, so ten steps are 0.2 s. Velocities and positions are
 * read after the steps, since the bodies move only there.
 */
#include "PhysicsFixture.h"

namespace rt::test {

using PhysicsWorldSync = PhysicsTest;

// Game code that puts its body back into the plane every step, as body parts do.
class PlaneKeeper final : public Component {
    RT_COMPONENT(PlaneKeeper)
public:
    // x and y go back as they were read; only z and the tilt out of the plane are dropped. A body
    // already in the plane is thus rewritten with its own pose.
    void FixedUpdate() override {
        Transform& t = GetTransform();
        const Vector3 p = t.LocalPosition();
        t.SetLocalPosition({p.x, p.y, 0});
        t.SetLocalRotation(Quaternion::Euler(0, 0, t.LocalRotation().ZAngle()));
    }
};

TEST_F(PhysicsWorldSync, TransformsWrittenEveryStepDoNotDisturbTheBody) {
    Ground();
    GameObject* free = Box("free", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* kept = Box("kept", {2, 3, 0}, {0.5f, 0.5f, 0.5f});
    kept->AddComponent<PlaneKeeper>();
    Body(free).SetInterpolation(RigidbodyInterpolation::Interpolate);
    Body(kept).SetInterpolation(RigidbodyInterpolation::Interpolate);
    for (Rigidbody* rb : {&Body(free), &Body(kept)}) {
        rb->SetVelocity({1, 2, 0});
        rb->SetAngularVelocity({0, 0, 3});
    }
    for (int i = 0; i < 40; ++i) {
        engine.Tick(1 / 60.0f);  // frames shorter than steps: shown poses are in between
        // Both boxes start at the same height with the same velocities, so a gap between them can
        // only come from the transform writes.
        EXPECT_NEAR(Body(kept).Position().y, Body(free).Position().y, 1e-4f) << i;
        EXPECT_NEAR(Body(kept).Velocity().y, Body(free).Velocity().y, 1e-4f) << i;
    }
}

TEST_F(PhysicsWorldSync, SceneUnloadRemovesItsBodiesAndKeepsPersistentOnes) {
    GameObject* kept = Box("kept", {0, 10, 0}, {1, 1, 1});
    DontDestroyOnLoad(*kept);
    Box("gone", {5, 10, 0}, {1, 1, 1});
    Steps(10);
    engine.NewEmptyScene("Next");
    // After ten steps the box has fallen about 0.2 units and would still touch this sphere, so an
    // empty result means the body is gone, not that it moved away.
    EXPECT_TRUE(Physics::OverlapSphere({5, 10, 0}, 1).empty());
    const float y = kept->GetTransform().Position().y;
    Steps(10);
    EXPECT_LT(kept->GetTransform().Position().y, y) << "still falling in the next scene";
    Ground(-3);
    GameObject* fresh = Box("fresh", {5, 1, 0}, {1, 1, 1});
    Steps(60);
    // The ground's top is at -3 and the box is 1 unit high, so its centre rests at -3 + 0.5 =
    // -2.5.
    EXPECT_NEAR(fresh->GetTransform().Position().y, -2.5f, 0.05f);
}

TEST_F(PhysicsWorldSync, ACallbackThatUnloadsTheSceneEndsTheDispatch) {
    Ground();
    // Equal heights make the boxes land in the same step, so more contacts are waiting when the
    // first callback runs.
    for (int i = 0; i < 4; ++i) Box("box", {i * 2.0f, 0.6f, 0}, {1, 1, 1});
    auto& log = GameObject::Find("ground")->AddComponent<CallbackLog>();
    int calls = 0;
    log.onEvent = [&](const std::string& what, const Collision*) {
        ++calls;
        engine.NewEmptyScene("Elsewhere");
    };
    Steps(30);
    // The ground and its log die inside the callback; only the local counter may be read from here
    // on.
    EXPECT_EQ(calls, 1) << "the other boxes' contacts went with the scene";
    EXPECT_EQ(GameObject::Find("ground"), nullptr);
    Steps(5);
}

TEST_F(PhysicsWorldSync, GravityIsAWorldSetting) {
    const Vector3 g = Physics::Gravity();
    EXPECT_EQ(g, Vector3(0, -9.81f, 0));
    GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1});
    Steps(1);
    Physics::SetGravity({2, 0, 0});
    Steps(10);
    Physics::SetGravity(g);
    // Ten steps of 0.02 s at 2 units/s² give 0.4. The step before them pulled along y only, so x
    // began at 0.
    EXPECT_NEAR(Body(box).Velocity().x, 2 * 0.2f, 1e-4f);
}

TEST_F(PhysicsWorldSync, CentreOfMassSetByHand) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1});
    Body(go).SetUseGravity(false);
    Body(go).SetCenterOfMass({0.4f, 0, 0});
    EXPECT_NEAR(Body(go).WorldCenterOfMass().x, 0.4f, 1e-5f);
    EXPECT_EQ(go->GetTransform().Position(), Vector3(0, 0, 0)) << "the transform stays";
    // A push through the centre of mass does not spin it; one through the box's middle does.
    Body(go).AddForceAtPosition({0, 1, 0}, {0.4f, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(Body(go).AngularVelocity().z, 0, 1e-4f);
    Body(go).AddForceAtPosition({0, 1, 0}, Body(go).Position(), ForceMode::Impulse);
    Steps(1);
    // The push goes up at 0.4 units left of the centre of mass, so the torque is -0.4 * 1 about z
    // and the spin is negative.
    EXPECT_LT(Body(go).AngularVelocity().z, -0.1f);
    Body(go).ResetCenterOfMass();
    Steps(1);
    EXPECT_NEAR(Vector3::Distance(Body(go).WorldCenterOfMass(), go->GetTransform().Position()), 0, 1e-4f);
}

}  // namespace rt::test
