// Gripping a vehicle at the holder points, letting go, ejecting; slow motion and the scream.
#include "DollFixture.h"

#include "app/App.h"
#include "platform/audio/AudioSource.h"
#include "ragdoll/VehiclePart.h"

namespace rt::test {
namespace {

// Starts each test with a weightless doll whose hand is at a loose bar, but leaves StartSimulate
// to the test, so the grip's strength can be set first.
class Holders : public DollTest {
protected:
    void SetUp() override {
        DollTest::SetUp();
        doll = MakeDoll({0, 10});
        for (auto& [name, part] : doll->Parts()) part->Body()->SetUseGravity(false);
        doll->ArrowEnd()->GetGameObject().SetActive(false);
        // A handlebar under the hand (armLL's "hand" point).
        bar = GameObject::Create("bar");
        // The offset must match the "hand" node of the fixture character, or the bar would not lie
        // at the holder point.
        bar->GetTransform().SetPosition(doll->GetPart(Doll::ArmLL)->GetTransform().TransformPoint({0, -0.17f, 0}));
        bar->AddComponent<Rigidbody>().SetUseGravity(false);
        bar->AddComponent<BoxCollider>().SetSize({0.2f, 0.1f, 1});
        bar->AddComponent<VehiclePart>();
        doll->BreakHolders.Add([this] { ++released; });
        // One frame runs with the bar in place, because the tests expect the grip to exist as soon
        // as StartSimulate returns.
        Steps(1);
    }
    Doll* doll = nullptr;
    GameObject* bar = nullptr;
    int released = 0;
};

TEST_F(Holders, TheHandGripsWhatItTouchesUntilEjected) {
    doll->SetHoldersBreakForce(4000);
    doll->StartSimulate(0);
    ASSERT_EQ(doll->HoldersJoints().size(), 1u);
    // The joint sits on the lower arm and connects to the bar. The raw pointer is used only up to
    // the eject, after which the grip is gone.
    FixedJoint* grip = doll->HoldersJoints()[0].Get();
    EXPECT_EQ(&grip->GetGameObject(), &doll->GetPart(Doll::ArmLL)->GetGameObject());
    EXPECT_EQ(grip->ConnectedBody(), bar->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(grip->BreakTorque(), 4000);
    EXPECT_TRUE(doll->IsHoldVehicle());
    Steps(3);
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::OnVehicle);
    EXPECT_EQ(released, 0);

    doll->Eject();
    // The release is reported within Eject itself, with no step in between.
    EXPECT_EQ(released, 1);
    Steps(2);
    EXPECT_FALSE(doll->IsHoldVehicle());
    // Gravity is off for the doll, so the upward speed must come from the eject.
    EXPECT_GT(doll->GetPart(Doll::Spine1)->Body()->Velocity().y, 5) << "thrown up and away";
    doll->Eject();
    // The second eject and the time spent moving clear of the bar could each report a release
    // again; the count must stay at 1.
    Steps(60);
    EXPECT_EQ(released, 1) << "once per run";
    EXPECT_NE(doll->Behaviour(), DollBehaviourType::OnVehicle);
}

TEST_F(Holders, AHardPullTearsTheGripLoose) {
    doll->SetHoldersBreakForce(500);
    doll->StartSimulate(0);
    ASSERT_EQ(doll->HoldersJoints().size(), 1u);
    EXPECT_FLOAT_EQ(doll->HoldersJoints()[0]->BreakForce(), 500);
    Steps(3);
    ASSERT_TRUE(doll->IsHoldVehicle()) << "a still rider keeps its grip";

    // A straight pull puts hardly any torque on the grip: the force alone must tear it.
    bar->GetComponent<Rigidbody>()->SetVelocity({0, -200, 0});
    Steps(2);
    EXPECT_FALSE(doll->IsHoldVehicle());
    // Losing the grip and leaving the vehicle are separate: the event waits until the doll is also
    // away from the bar.
    EXPECT_EQ(released, 0) << "still beside the bar";
    // Moves the bar 40 units aside instead of waiting for the two to drift apart.
    bar->GetTransform().SetPosition({-40, 10, 0});
    Steps(2);
    EXPECT_EQ(released, 1) << "clear of it, the rider has left the vehicle";
}

TEST_F(Holders, ABrokenNeckLetsGo) {
    doll->StartSimulate(0);
    ASSERT_TRUE(doll->IsHoldVehicle());
    doll->SetUseSlowMo(false);
    // Reports a head hit of 150 directly, without a collision. Slow motion is switched off first
    // so that the two steps after it keep their normal length.
    doll->PartOnHit(doll->GetPart(Doll::Head), 150);
    Steps(2);
    EXPECT_FALSE(doll->IsHoldVehicle());
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::Relax);
}

TEST_F(DollTest, SlowMotionEasesBackToNormalSpeed) {
    Doll* doll = MakeDoll({0, 10});
    App::UserData().SlowMo.Set(true);
    doll->SlowMo();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    // The way back runs on game time: 0.2 s of delay and 1 s of easing, slowed themselves.
    engine.RunFrames(60, 1.0f / 60);
    // Sixty frames are one real second, but at a scale of 0.2 only about 0.2 s of game time, so
    // the delay is just running out. Bounds are checked because the exact value depends on the
    // easing.
    EXPECT_LT(Time::TimeScale(), 1);
    EXPECT_GT(Time::TimeScale(), 0.2f);
    // Ten more real seconds leave ample room for the slowed easing to finish.
    engine.RunFrames(600, 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);

    // Off in the settings: nothing but the replay event.
    App::UserData().SlowMo.Set(false);
    doll->SlowMo();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // The setting is reached through App and not held by the fixture, so it is put back on.
    App::UserData().SlowMo.Set(true);
}

TEST_F(DollTest, TheScreamKeepsItsPitchAndSlowsWithTheGame) {
    MakeController();
    Doll* doll = MakeDoll({0, 10});
    App::UserData().Sound.Set(true);
    AudioSource* scream = doll->GetGameObject().FindChild("Scream")->GetComponent<AudioSource>();
    doll->Scream(0.8f);
    ASSERT_TRUE(scream->IsPlaying());
    engine.RunFrames(2, 1.0f / 60);
    EXPECT_FLOAT_EQ(scream->Pitch(), 0.8f);
    Time::SetTimeScale(0.2f);
    engine.RunFrames(2, 1.0f / 60);
    // The pitch asked for is multiplied by the time scale: 0.8 x 0.2 = 0.16. A second scream at
    // pitch 1 would show up as 0.2.
    EXPECT_FLOAT_EQ(scream->Pitch(), 0.16f);
    // One at a time: a second scream while the first plays changes nothing.
    doll->Scream(1);
    engine.RunFrames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(scream->Pitch(), 0.16f);
    // The refused second scream must not be recorded either, or the replay would hold a sound that
    // was not played.
    ASSERT_EQ(replay->events.size(), 1u);
    EXPECT_EQ(replay->events[0].method, "Scream");
    EXPECT_FLOAT_EQ(std::stof(replay->events[0].parameter), 0.8f);
    doll->StopScream();
    EXPECT_FALSE(scream->IsPlaying());
}

}  // namespace
}  // namespace rt::test
