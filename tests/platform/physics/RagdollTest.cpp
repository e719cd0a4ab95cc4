/*
 * Drops the jointed doll from PhysicsScenes.h into three situations: shoved down stairs, hung by
 * its chest, and released from a kinematic pose. Speeds are sampled after each step rather than at
 * the end, so a brief kick from a joint or contact cannot go unnoticed. Later checks compare joint
 * angles, anchor points or speeds with what an intact, calm doll would show.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "PhysicsScenes.h"

namespace rt::test {

using PhysicsRagdoll = PhysicsTest;

TEST_F(PhysicsRagdoll, TumblesDownStairsAndComesToRest) {
    BuildStairs();
    GameObject* doll = BuildRagdoll({0.4f, 0.6f});
    std::vector<Rigidbody*> parts;
    // Kept in table order, so index 0 is spine1 and index 3 is the head.
    for (const PartSpec& p : RagdollParts()) parts.push_back(doll->FindChild(p.name)->GetComponent<Rigidbody>());
    ASSERT_EQ(parts.size(), 14u);
    Steps(1);
    // A shove down the stairs, with a spin.
    parts[0]->AddForce({9, 3, 0}, ForceMode::VelocityChange);
    // The head gets 13 along x against 9 for spine1, and that difference tips the doll forwards.
    parts[3]->AddForce({13, 0, 0}, ForceMode::VelocityChange);

    float fastest = 0;
    for (int s = 0; s < 400; ++s) {
        Steps(1);
        for (Rigidbody* rb : parts) fastest = std::max(fastest, rb->Velocity().Magnitude());
    }
    EXPECT_LT(fastest, 20) << "nothing flung away";
    // The first step down spans x 1.2 to 2.4 with its top at -0.4, so spine1 must have passed that
    // step and sunk below its top.
    EXPECT_GT(parts[0]->Position().x, 2.4f) << "it went down the stairs";
    EXPECT_LT(parts[0]->Position().y, -0.4f);

    // Settled: for two more seconds every part stays slow, and the doll keeps its shape.
    float settledFastest = 0, totalSpeed = 0;
    const Vector3 restAt = parts[0]->Position();
    for (int s = 0; s < 100; ++s) {
        Steps(1);
        for (Rigidbody* rb : parts) {
            const float v = rb->Velocity().Magnitude();
            settledFastest = std::max(settledFastest, v);
            totalSpeed += v;
            // Compared exactly: motion has to stay in the z = 0 plane without any drift.
            ASSERT_EQ(rb->Position().z, 0.0f);
        }
    }
    // One part may twitch at up to 3 for a moment, but the mean over 100 steps and 14 parts must
    // stay below 0.2.
    EXPECT_LT(settledFastest, 3.0f);
    EXPECT_LT(totalSpeed / (100 * 14), 0.2f) << "no jitter: resting, not trembling";
    EXPECT_LT(Vector3::Distance(parts[0]->Position(), restAt), 0.2f);
    for (const PartSpec& p : RagdollParts()) {
        if (!p.parent) continue;
        auto* h = doll->FindChild(p.name)->GetComponent<HingeJoint>();
        ASSERT_NE(h, nullptr);
        const Transform& own = h->GetTransform();
        const Transform& other = h->ConnectedBody()->GetTransform();
        // Both anchors are local to their own body; turned into world space they should meet at
        // one point.
        EXPECT_LT(Vector3::Distance(own.TransformPoint(h->Anchor()), other.TransformPoint(h->ConnectedAnchor())), 0.05f)
            << p.name << " stays on its joint";
        EXPECT_GE(h->Angle(), p.minAngle - 3) << p.name;
        EXPECT_LE(h->Angle(), p.maxAngle + 3) << p.name;
    }
}

TEST_F(PhysicsRagdoll, SpringsHoldAPoseAgainstGravity) {
    // Hung by its chest from the world, the springs keep the arms and legs near the pose.
    GameObject* doll = BuildRagdoll({0, 5});
    Rigidbody* chest = doll->FindChild("spine3")->GetComponent<Rigidbody>();
    chest->SetIsKinematic(true);
    Steps(200);
    for (const char* name : {"armLU", "legLU", "head"}) {
        auto* h = doll->FindChild(name)->GetComponent<HingeJoint>();
        // The limits of these joints are all wider than 12 degrees, so a pass shows the springs at
        // work and not the stops.
        EXPECT_LT(std::fabs(h->Angle()), 12) << name;
    }
}

}  // namespace rt::test

namespace rt::test {

TEST_F(PhysicsRagdoll, PosedKinematicThenLetGo) {
    // Before a run the parts stand kinematic in a pose, moved by their transforms; then they
    // become dynamic together and fall as one doll.
    Ground();
    GameObject* doll = BuildRagdoll({0, 3});
    for (Rigidbody* rb : doll->GetComponentsInChildren<Rigidbody>()) rb->SetIsKinematic(true);
    for (HingeJoint* h : doll->GetComponentsInChildren<HingeJoint>()) h->SetBreakForce(5000);
    Steps(10);
    doll->GetTransform().SetPosition({2, 1, 0});  // the pose moves the whole doll
    // This turns the arm about its centre, not its shoulder. The anchor, 0.16 above the centre,
    // swings to 0.16 beside it, so the joint starts about 0.23 out of place when the doll is let
    // go.
    doll->FindChild("armLU")->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    Steps(10);
    EXPECT_NEAR(doll->FindChild("spine1")->GetComponent<Rigidbody>()->Position().x, 2, 1e-4f);
    // No step runs inside this loop, so all parts turn dynamic before the next one.
    for (Rigidbody* rb : doll->GetComponentsInChildren<Rigidbody>()) {
        EXPECT_EQ(rb->Velocity(), Vector3()) << rb->Name();
        rb->SetIsKinematic(false);
    }
    float fastest = 0;
    for (int s = 0; s < 200; ++s) {
        Steps(1);
        for (Rigidbody* rb : doll->GetComponentsInChildren<Rigidbody>()) fastest = std::max(fastest, rb->Velocity().Magnitude());
    }
    // The feet start 3 + 1 = 4 above the ground, and a free fall of 4 gives about 8.9, so 10
    // leaves little room for an extra push.
    EXPECT_LT(fastest, 10) << "no kick from the joints when let go";
    for (HingeJoint* h : doll->GetComponentsInChildren<HingeJoint>()) EXPECT_FALSE(h->IsBroken()) << h->Name();
    EXPECT_LT(doll->FindChild("spine1")->GetComponent<Rigidbody>()->Velocity().Magnitude(), 3);
}

}  // namespace rt::test
