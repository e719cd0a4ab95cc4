// A real vehicle recorded: its engine pitch and each wheel's spin, besides the wheels' motion.
#include <cmath>

#include "ReplayFixture.h"
#include "audio/EngineAudio.h"
#include "platform/core/Resources.h"
#include "ragdoll/Vehicle.h"
#include "ragdoll/VehicleWheel.h"
#include "replay/VehicleReplayElement.h"
#include "replay/VehicleWheelReplayElement.h"

namespace rt::test {
namespace {

// Adds nothing to the fixture: the class only gives these tests a suite name of their own.
class VehicleRecordingTest : public ReplayFixture {};

TEST_F(VehicleRecordingTest, EnginePitchAndWheelSpinAreRecordedAfterTheWheelsMotion) {
    GameObject* t = Resources::Load("Vehicles/Jeep");
    ASSERT_NE(t, nullptr);
    GameObject* jeep = Instantiate(*t, root);
    // Curves find their object by path, so this name becomes the path expected below. The second
    // jeep has to get the same name, or the replay would have nothing to drive.
    jeep->SetName("Vehicle");
    Vehicle* vehicle = jeep->GetComponent<Vehicle>();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_NE(vehicle->EngineAudio(), nullptr);
    // What the vehicle's template would carry.
    jeep->AddComponent<VehicleReplayElement>();
    std::vector<VehicleWheel*> wheels = jeep->GetComponentsInChildren<VehicleWheel>(true);
    ASSERT_FALSE(wheels.empty());
    for (VehicleWheel* w : wheels) w->GetGameObject().AddComponent<VehicleWheelReplayElement>();

    engine.RunFrames(2, FRAME);
    manager->StartRecord(nullptr, 15, 0);
    // The drive starts only once recording is on, so the whole second that follows is captured.
    vehicle->StartSimulate(1, false);
    Run(1.0f);
    const auto replay = manager->StopRecord();

    const ReplayCurve& engineCurve = replay->Curves.front();
    EXPECT_EQ(engineCurve.ObjectPath, "Vehicle");
    EXPECT_EQ(engineCurve.PropertyName, "_engineAudioValue");
    EXPECT_EQ(engineCurve.Type, TypeReference::GameType("Vehicle"));
    // No frame runs between StopRecord and this check, so the live value is still the one the last
    // key was taken from. Stepping the engine in between would break the comparison.
    EXPECT_FLOAT_EQ(engineCurve.Keys.back().Value, vehicle->EngineAudio()->Value());
    for (const ReplayCurve& c : replay->Curves) EXPECT_NE(c.PropertyName, "_moveBodyAudioValue") << "the jeep has no such sound";

    for (VehicleWheel* w : wheels) {
        const std::string path = ReplayManager::GetObjectPath(w->GetGameObject());
        SCOPED_TRACE(path);
        std::vector<const ReplayCurve*> own;
        for (const ReplayCurve& c : replay->Curves)
            if (c.ObjectPath == path) own.push_back(&c);
        // Stops here when curves are missing, since front() and back() on an empty vector are
        // undefined.
        ASSERT_GE(own.size(), 8u);
        // The order within a wheel matters: its motion curves come first and the spin is appended
        // last.
        EXPECT_EQ(own.front()->PropertyName, "localPosition.x");
        EXPECT_EQ(own.back()->PropertyName, "_angularSpeed");
        EXPECT_EQ(own.back()->Type, TypeReference::GameType("VehicleWheel"));
        EXPECT_FLOAT_EQ(own.back()->Keys.back().Value, w->AngularSpeed());
        // The sign depends on the direction of rolling, so only the magnitude is compared.
        EXPECT_GT(std::fabs(w->AngularSpeed()), 0.5f) << "driven for a second, it spins";
    }

    // Played on a fresh jeep, the values land in the fields the vehicle sounds and blurs by.
    engine.NewEmptyScene("Replay");
    // The fixture's root and manager are pointed at the new scene. The recording stays usable
    // because replay is held by this test, which also keeps the engineCurve reference valid.
    root = GameObject::Create("Root");
    manager = &root->AddComponent<ReplayManager>();
    // This jeep is given no replay elements: playback has to reach the fields through the curves'
    // path, type and property name alone.
    GameObject* again = Instantiate(*t, root);
    again->SetName("Vehicle");
    manager->SetReplay(replay);
    // Jumps straight to the end, where each curve should give its last key. No frame is run, so
    // the jeep's own simulation can't have produced the values.
    manager->SetReplayTime(manager->ReplayLength());
    EXPECT_FLOAT_EQ(again->GetComponent<Vehicle>()->EngineAudioValue(), engineCurve.Keys.back().Value);
    for (VehicleWheel* w : again->GetComponentsInChildren<VehicleWheel>(true)) {
        const std::string path = ReplayManager::GetObjectPath(w->GetGameObject());
        for (const ReplayCurve& c : replay->Curves)
            if (c.ObjectPath == path && c.PropertyName == "_angularSpeed")
                EXPECT_FLOAT_EQ(FindFloatProperty(*w, "_angularSpeed").get(), c.Keys.back().Value) << path;
    }
}

}  // namespace
}  // namespace rt::test
