// Poses: applying one keeps every part's depth and shows or hides the launch arrow; saving twice
// keeps one entry per part; the stored poses are listed in a stable order and look right.
#include "DollFixture.h"

#include "ShotSupport.h"
#include "platform/core/Resources.h"
#include "ragdoll/DollPose.h"

namespace rt::test {
namespace {

DollPose& NewPose() { return GameObject::Create("pose")->AddComponent<DollPose>(); }

TEST_F(DollTest, APoseMovesPartsInThePlaneAndKeepsTheirDepth) {
    Doll* doll = MakeDoll({0, 0});
    Steps(1);
    DollPose& pose = NewPose();
    Transform& leg = doll->GetPart(Doll::LegLU)->GetTransform();
    const Vector3 saved = leg.Position();
    pose.Save(*doll);
    // Saving again keeps one entry per name, the arrow first.
    pose.Save(*doll);
    ASSERT_EQ(pose.Names().size(), 15u);
    EXPECT_EQ(pose.Names()[0], "arrow");
    EXPECT_EQ(std::count(pose.Names().begin(), pose.Names().end(), Doll::LegLU), 1);

    leg.SetPosition({5, 5, 0.25f});
    leg.SetRotation(Quaternion::Euler(0, 0, -80));
    doll->SetPose(pose);
    EXPECT_NEAR(leg.Position().x, saved.x, 1e-4f);
    EXPECT_NEAR(leg.Position().y, saved.y, 1e-4f);
    EXPECT_NEAR(leg.Position().z, 0.25f, 1e-6f) << "depth stays";
    EXPECT_NEAR(Mathf::DeltaAngle(0, leg.EulerAngles().z), 0, 1e-3f);
}

TEST_F(DollTest, APoseWithoutTheArrowLaunchesWithoutAPush) {
    Doll* doll = MakeDoll({0, 0.01f});
    GroundBox({0, -0.5f}, {20, 1});
    DollPose& pose = NewPose();
    doll->ArrowEnd()->GetGameObject().SetActive(false);
    pose.Save(*doll);
    EXPECT_EQ(std::count(pose.Names().begin(), pose.Names().end(), "arrow"), 0);
    doll->ArrowEnd()->GetGameObject().SetActive(true);
    doll->SetPose(pose);
    EXPECT_FALSE(doll->ArrowEnd()->GetGameObject().ActiveSelf());
    doll->StartSimulate(1);
    Steps(1);
    EXPECT_LT(doll->GetPart(Doll::Spine1)->Body()->Velocity().Magnitude(), 1) << "no push";
}

TEST_F(DollTest, TheArrowPushesAlongItselfWithThePower) {
    // Full power: 600 on spine1 alone (the tip touches only it), along start -> end.
    for (const float power : {0.0f, 1.0f}) {
        Doll* doll = MakeDoll({power * 50, 10});
        for (auto& [name, part] : doll->Parts()) part->Body()->SetUseGravity(false);
        doll->StartSimulate(power);
        EXPECT_FALSE(doll->ArrowEnd()->GetGameObject().ActiveSelf()) << "the arrow goes once it pushed";
        Steps(1);
        float momentum = 0;
        Vector3 sum;
        for (auto& [name, part] : doll->Parts()) sum = sum + part->Body()->Velocity() * part->Body()->Mass();
        momentum = sum.Magnitude();
        const float push = (power * 550 + 50) * Vector3{0.7f, 0.7f, 0}.Magnitude();
        EXPECT_GT(momentum, 0.85f * push) << power;
        EXPECT_LT(momentum, 1.15f * push) << power;
        EXPECT_GT(sum.x, 0);
        EXPECT_NEAR(sum.x, sum.y, 0.05f * momentum);
    }
}

TEST(Poses, TheNoVehiclePosesAreListedInOrderAndStandOnThePlatform) {
    const std::vector<std::string> names = Resources::List("Poses/NoVehicle/");
    ASSERT_GE(names.size(), 5u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names[0], "01 Stand");
    const bool shots = OpenShotWindow();
    for (const std::string& kind : {std::string("Simple"), std::string("Big")}) {
        Engine engine;
        ASSERT_TRUE(engine.LoadSceneNow("DollTest"));
        Doll* doll = Instantiate(*Resources::Load<Doll>("Dolls/" + kind));
        ASSERT_NE(doll, nullptr);
        const std::vector<GameObject*> poses = Resources::LoadAll("Poses/NoVehicle/");
        ASSERT_EQ(poses.size(), names.size());
        for (size_t i = 0; i < poses.size(); ++i) {
            SCOPED_TRACE(kind + " " + names[i]);
            const DollPose* pose = poses[i]->GetComponent<DollPose>();
            ASSERT_NE(pose, nullptr);
            ASSERT_EQ(pose->Names().size(), pose->Positions().size());
            ASSERT_EQ(pose->Names().size(), pose->Angles().size());
            doll->SetPose(*pose);
            engine.RunFrames(1, Time::kFixedDeltaTime);
            // Resting on the platform (top y = 5), neither sunk in nor hanging over it (characters of
            // other proportions than the one the poses were laid out on come close).
            float lowest = 1e9f;
            for (const auto& [name, part] : doll->Parts())
                lowest = std::min(lowest, part->GetComponent<Collider>()->GetBounds().min().y);
            EXPECT_NEAR(lowest, 5, kind == "Simple" ? 0.01f : 0.1f);
            // Every joint holds where the pose put its parts.
            for (const auto& [name, part] : doll->Parts()) {
                const HingeJoint* h = part->Joint();
                if (!h) continue;
                const Vector3 own = part->GetTransform().TransformPoint(h->Anchor());
                const Vector3 other = h->ConnectedBody()->GetTransform().TransformPoint(h->ConnectedAnchor());
                EXPECT_LT(Vector3::Distance(own, other), 0.03f) << name;
            }
            if (shots) Shot(kind + "-pose-" + names[i], doll->TransformToFollow()->Position(), 1.6f);
        }
    }
}

}  // namespace
}  // namespace rt::test
