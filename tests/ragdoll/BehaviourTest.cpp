// Flips, the behaviour choice and the joint springs each behaviour sets.
#include "DollFixture.h"

#include "platform/core/Log.h"
#include "ragdoll/VehiclePart.h"

namespace rt::test {
namespace {

void SetSpeed(Doll& doll, Vector3 velocity) {
    for (auto& [name, part] : doll.Parts()) part->Body()->SetVelocity(velocity);
}

// Launched without a push and without gravity, so the test sets every speed itself.
void Launch(Doll& doll) {
    for (auto& [name, part] : doll.Parts()) part->Body()->SetUseGravity(false);
    doll.ArrowEnd()->GetGameObject().SetActive(false);
    doll.StartSimulate(0);
}

void Tear(Doll& doll, const char* part) { Destroy(doll.GetPart(part)->Joint()); }

JointSpring SpringOf(Doll& doll, const char* part) { return doll.GetPart(part)->Joint()->Spring(); }

void ExpectSpring(const JointSpring& got, JointSpring want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.spring, want.spring) << what;
    EXPECT_FLOAT_EQ(got.damper, want.damper) << what;
    EXPECT_FLOAT_EQ(got.targetPosition, want.targetPosition) << what;
}

TEST_F(DollTest, FlipsCountWhileTheUpperSpineHolds) {
    MakeController();
    Doll* doll = MakeDoll({0, 10});
    Launch(*doll);
    Rigidbody* spine1 = doll->GetPart(Doll::Spine1)->Body();
    // Spin is summed per step in radians per second: 52 steps at 7 pass 360.
    for (int i = 0; i < 3 * 52; ++i) {
        spine1->SetAngularVelocity({0, 0, 7});
        Steps(1);
    }
    std::vector<std::pair<int, std::string>> flips;
    for (const auto& e : panel->entries)
        if (e.type == ScoreType::Flip) flips.emplace_back(e.amount, e.desc);
    EXPECT_EQ(flips, (std::vector<std::pair<int, std::string>>{{200, "flip"}, {400, "flip x2"}, {600, "flip x3"}}));
    EXPECT_EQ(doll->TotalFlipCount(), 3);

    Tear(*doll, Doll::Spine2);
    Steps(2);
    ASSERT_EQ(doll->TearedParts(), std::vector<std::string>{Doll::Spine2});
    EXPECT_EQ(panel->Total(ScoreType::Dismembered), 375);
    for (int i = 0; i < 120; ++i) {
        spine1->SetAngularVelocity({0, 0, 7});
        Steps(1);
    }
    EXPECT_EQ(doll->TotalFlipCount(), 3) << "no flips without the upper spine";
}

TEST_F(DollTest, BehaviourFollowsGroundSpeedAndInjuries) {
    // A wall of ground to the right at head height: the look-ahead point reaches it when moving.
    GroundBox({4, 11.87f}, {4, 4});
    Doll* doll = MakeDoll({0, 10});
    int released = 0;
    doll->BreakHolders.Add([&] { ++released; });
    Launch(*doll);
    struct Case {
        float speed;
        DollBehaviourType want;
    };
    // Still: nothing within 1.6 of the head, so it flies. At 2 the point is 1 from the wall and the
    // head is slow; at 5 it is inside the wall and the head is fast.
    for (const Case c : {Case{0, DollBehaviourType::Fly}, Case{2, DollBehaviourType::Relax}, Case{5, DollBehaviourType::Defence},
                         Case{0, DollBehaviourType::Fly}}) {
        doll->GetTransform().SetPosition({0, 10, 0});
        SetSpeed(*doll, {c.speed, 0, 0});
        Steps(1);
        EXPECT_EQ(doll->Behaviour(), c.want) << c.speed;
    }
    EXPECT_EQ(released, 1) << "a run without a vehicle lets go at once";

    // A broken neck: relaxed for good, even flying fast.
    doll->PartOnHit(doll->GetPart(Doll::Head), 150);
    EXPECT_FALSE(doll->IsAlive());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f) << "a broken neck slows the game";
    SetSpeed(*doll, {5, 0, 0});
    Steps(10);
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::Relax);
}

TEST_F(DollTest, GroundedDollBracesOnlyWhenItsHeadIsFast) {
    GroundBox({0, -0.5f}, {40, 1});
    Doll* doll = MakeDoll({0, 0.01f});
    doll->ArrowEnd()->GetGameObject().SetActive(false);
    doll->StartSimulate(0);
    for (int i = 0; i < 100 && !doll->IsGrounded(); ++i) Steps(1);
    ASSERT_TRUE(doll->IsGrounded());
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::Relax);
    doll->GetPart(Doll::Head)->Body()->SetVelocity({4, 0, 0});
    Steps(1);
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::Defence);
}

TEST_F(DollTest, TornUpperSpineOrVehicleNearbyDecideFirst) {
    GameObject* cart = GameObject::Create("cart");
    cart->GetTransform().SetPosition({1.5f, 11, 0});
    cart->AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 1});
    cart->AddComponent<VehiclePart>();
    Doll* doll = MakeDoll({0, 10});
    int released = 0;
    doll->BreakHolders.Add([&] { ++released; });
    Launch(*doll);
    Steps(1);
    // No holder found the cart, so nothing holds, and near it the doll rides.
    EXPECT_FALSE(doll->IsHoldVehicle());
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::OnVehicle);
    EXPECT_EQ(released, 0);
    Tear(*doll, Doll::Spine3);
    Steps(2);
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::Relax);
}

TEST_F(DollTest, FlailingSpringsAlternateAndStopWhenTheBehaviourChanges) {
    Doll* doll = MakeDoll({0, 10});
    Launch(*doll);
    doll->SetUseBehaviour(true);
    Steps(1);
    ASSERT_EQ(doll->Behaviour(), DollBehaviourType::Fly);
    doll->SetUseBehaviour(false);  // the test picks from here on
    // Every 0.5 s of game time the limb swaps between its two targets.
    for (const auto& [seconds, armLU, legRU] :
         {std::tuple{0.2f, 90.0f, 75.0f}, {0.6f, -30.0f, -25.0f}, {1.1f, 90.0f, 75.0f}, {1.6f, -30.0f, -25.0f}}) {
        Steps(static_cast<int>(std::lround(seconds / Time::kFixedDeltaTime)) - static_cast<int>(Time::GameTime() / Time::kFixedDeltaTime));
        ExpectSpring(SpringOf(*doll, Doll::ArmLU), {20, 4, armLU}, "armLU at " + std::to_string(seconds));
        ExpectSpring(SpringOf(*doll, Doll::LegRU), {30, 6, legRU}, "legRU at " + std::to_string(seconds));
    }
    ExpectSpring(SpringOf(*doll, Doll::Spine2), {30, 6, -10}, "spine2");
    ExpectSpring(SpringOf(*doll, Doll::Head), {20, kRagdollDamper, 0}, "head keeps its own");

    doll->SetUseBehaviour(true);
    doll->SetBehaviour(DollBehaviourType::Defence);
    doll->SetUseBehaviour(false);
    Steps(40);  // the flailing would have swapped twice by now
    ExpectSpring(SpringOf(*doll, Doll::ArmLU), {15, 0, 25}, "armLU braced");
    ExpectSpring(SpringOf(*doll, Doll::LegRL), {20, 0, -105}, "legRL braced");
    doll->SetUseBehaviour(true);
    doll->SetBehaviour(DollBehaviourType::Relax);
    doll->SetUseBehaviour(false);
    Steps(30);
    ExpectSpring(SpringOf(*doll, Doll::ArmLU), {15, kRagdollDamper, 0}, "armLU authored");
    EXPECT_TRUE(doll->GetPart(Doll::ArmLU)->Joint()->UseSpring());
}

TEST_F(DollTest, MismatchedSpringSequenceIsRefused) {
    Doll* doll = MakeDoll({0, 10});
    LogCapture log;
    DollPart* arm = doll->GetPart(Doll::ArmLU);
    arm->SetSpring(std::vector<JointSpring>{{1, 0, 45}, {1, 0, 50}}, std::vector<float>{0.5f});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Springs count not equals durations count!"));
    Steps(5);
    ExpectSpring(arm->Joint()->Spring(), {15, kRagdollDamper, 0}, "unchanged");
}

}  // namespace
}  // namespace rt::test
