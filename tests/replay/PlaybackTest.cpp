// Playback: a recorded run moves a rebuilt copy of its objects the same way, sends its events once
// going forwards and none while rewinding, rests on its last frame at the end.
#include "ReplayFixture.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "replay/ReplayElement2D.h"
#include "replay/ScoreReplayElement.h"
#include "replay/ComponentKind.h"

namespace rt::test {
namespace {

// Record makes a replay from a moving object, and Rebuild then swaps in a scene where nothing
// moves by itself. Motion seen after Rebuild therefore comes from the replay.
class PlaybackTest : public ReplayFixture {
protected:
    // Two seconds of a drifting "Doll/spine1" with three events.
    std::shared_ptr<Replay> Record() {
        GameObject* part = Child("spine1", Child("Doll"));
        // Drift places the object by game time t: x is t, y is 2t, and the turn is 10t degrees.
        // The expected values in the tests follow from this.
        part->AddComponent<Drift>();
        part->AddComponent<ReplayElement2D>();
        manager->StartRecord(nullptr, 15, 0);
        Run(0.5f);
        // The events fall at about 0.5, 1 and 1.5 s and cover the three parameter forms: none, a
        // number and a text.
        manager->AddEvent("Doll/spine1", "Ping");
        Run(0.5f);
        manager->AddEvent("Doll/spine1", "Pitch", 0.5f);
        Run(0.5f);
        manager->AddEvent("Doll/spine1", "Show", "25_1;2;0");
        Run(0.5f);
        return manager->StopRecord();
    }
    // A new scene with the same names and no motion of its own, playing the replay.
    void Rebuild(std::shared_ptr<const Replay> replay) {
        engine.NewEmptyScene("Replay");
        // Root and manager from the old scene are replaced here; a caller that kept the earlier
        // pointers must not use them.
        root = GameObject::Create("Root");
        manager = &root->AddComponent<ReplayManager>();
        // Curves and events find their objects by path, so the names and nesting must match those
        // in Record.
        spine = Child("spine1", Child("Doll"));
        listener = &spine->AddComponent<Listener>();
        manager->SetReplay(std::move(replay));
    }
    // Null until Rebuild has run, and tied to the scene it made.
    GameObject* spine = nullptr;
    Listener* listener = nullptr;
};

TEST_F(PlaybackTest, ReplaysTheRecordedMotionAndEventsAndRestsOnTheLastFrame) {
    // Drift follows game time while keys count from the start of the recording, so the pose at
    // replay time t is that of start + t.
    const float start = Time::GameTime();
    const auto replay = Record();
    const std::vector<ReplayKey> xs = replay->Curves[0].Keys;
    Rebuild(replay);
    // The length is the later of the last event and the last key. Here the key taken at the stop,
    // near 2 s, comes after the event at 1.5 s.
    EXPECT_FLOAT_EQ(manager->ReplayLength(), replay->Events.back().Time > xs.back().Time ? replay->Events.back().Time : xs.back().Time);
    manager->Play(false);
    EXPECT_TRUE(manager->IsPlaying());
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrames(1, FRAME);
        // Curves pass through the keys; between keys the straight drift stays straight.
        EXPECT_NEAR(spine->GetTransform().LocalPosition().x, start + manager->ReplayTime(), 1e-3f);
        EXPECT_NEAR(spine->GetTransform().LocalPosition().y, 2 * (start + manager->ReplayTime()), 2e-3f);
    }
    // With the 60 frames above this makes 3 s, well past the end of a 2 s replay.
    engine.RunFrames(120, FRAME);
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_FLOAT_EQ(manager->ReplayTime(), manager->ReplayLength()) << "rests at the end";
    EXPECT_NEAR(spine->GetTransform().LocalPosition().x, xs.back().Value, 1e-5f) << "on the last recorded pose";
    // The last x equals the game time of that key, so ten times it is the turn in degrees. Going
    // through a quaternion brings the expected angle into the same range as the measured one.
    EXPECT_NEAR(spine->GetTransform().LocalRotation().ZAngle(), Quaternion::Euler({0, 0, 10 * xs.back().Value}).ZAngle(), 1e-3f);
    // The list is compared whole, so an event sent twice or out of order fails as well as a
    // missing one.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Ping", "Pitch 0.500000", "Show 25_1;2;0"}));

    manager->Play(false);  // from the end: starts again at 0
    engine.RunFrames(1, FRAME);
    EXPECT_TRUE(manager->IsPlaying());
    EXPECT_NEAR(manager->ReplayTime(), FRAME, 1e-5f);
    EXPECT_NEAR(spine->GetTransform().LocalPosition().x, xs.front().Value + FRAME, 1e-3f);
}

TEST_F(PlaybackTest, RewindingFromTheEndSendsNoEventsAndReachesTimeZero) {
    Rebuild(Record());
    manager->Play(true);
    engine.RunFrames(200, FRAME);
    ASSERT_FALSE(manager->IsPlaying());
    listener->calls.clear();

    // What holding the rewind button does: events off, time scale 4, and each frame the clip
    // is pulled back twice as far as it advanced.
    manager->IsEventsEnabled = false;
    Time::SetTimeScale(4);
    manager->Play(false);
    // Play at the end starts again from 0, so the time is set after it. The 0.1 s margin is more
    // than the 0.067 s a frame advances at scale 4, so the clip does not finish first.
    manager->SetReplayTime(manager->ReplayLength() - 0.1f);
    int frames = 0;
    // Each frame advances 0.067 s and is pulled back 0.133 s, a net 0.067 s. From about 1.9 s that
    // takes some 29 frames; the limit of 200 only stops an endless loop.
    while (manager->ReplayTime() > 0 && frames < 200) {
        engine.RunFrames(1, FRAME);
        manager->SetReplayTime(manager->ReplayTime() - 2 * Time::DeltaTime());
        ++frames;
    }
    Time::SetTimeScale(1);
    // The last pull back asks for a time below zero, which must be held at exactly 0.
    EXPECT_EQ(manager->ReplayTime(), 0.0f);
    EXPECT_LT(frames, 40);
    EXPECT_TRUE(listener->calls.empty());
    manager->IsEventsEnabled = true;
    // Released at the start: going forwards sends the events again.
    engine.RunFrames(150, FRAME);
    EXPECT_EQ(listener->calls.size(), 3u);
}

TEST_F(PlaybackTest, CurvesReachEveryRecordedKindOfProperty) {
    auto replay = std::make_shared<Replay>();
    // Each curve gets keys at 0 and 1 s, so at 0.5 s a property stands halfway: 0 to 300 gives
    // 150, and 30 to 90 gives 60.
    auto curve = [&](std::string path, TypeReference kind, std::string property, float a, float b) {
        replay->Curves.push_back({std::move(path), std::move(kind), std::move(property), {{0, a}, {1, b}}});
    };
    curve("Score", GameComponentKind("ScoreReplayElement"), "_score", 0, 300);
    curve("Camera", EngineComponentKind("Camera"), "orthographic size", 10, 20);
    curve("Camera", EngineComponentKind("Camera"), "field of view", 30, 90);
    curve("Saw", EngineComponentKind("SpriteRenderer"), "m_Color.a", 1, 0);
    // 170 degrees, then -170 written with the opposite sign: the short way passes 180.
    const Quaternion a = Quaternion::Euler({0, 0, 170}), b = Quaternion::Euler({0, 0, -170});
    // With the sign turned, z stays near 1 while w goes from 0.087 to -0.087, so the middle is 180
    // degrees. With the plain sign z would cancel out and the middle would be 0 degrees.
    curve("Saw", EngineComponentKind("Transform"), "localRotation.z", a.z, -b.z);
    curve("Saw", EngineComponentKind("Transform"), "localRotation.w", a.w, -b.w);
    // No object of this name is created; the curve must not keep the others from being applied.
    curve("Gone", EngineComponentKind("Transform"), "localPosition.x", 0, 1);
    // An element destroyed before its first key leaves a curve without keys.
    replay->Curves.push_back({"Saw", EngineComponentKind("Transform"), "localPosition.x", {}});

    auto& score = Child("Score")->AddComponent<ScoreReplayElement>();
    Camera& camera = Child("Camera")->AddComponent<Camera>();
    GameObject* saw = Child("Saw");
    saw->GetTransform().SetLocalPosition({7, 0, 0});
    SpriteRenderer& sprite = saw->AddComponent<SpriteRenderer>();
    manager->SetReplay(replay);
    manager->SetReplayTime(0.5f);  // stopped: shows that moment at once
    EXPECT_FLOAT_EQ(score.Score(), 150);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 15);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.5f);
    // Half a turn may be read as 180 or -180, so only the size is compared.
    EXPECT_NEAR(std::fabs(saw->GetTransform().LocalRotation().ZAngle()), 180, 1);
    EXPECT_EQ(saw->GetTransform().LocalPosition().x, 7) << "an empty curve moves nothing";
}

TEST_F(PlaybackTest, CommandsWithoutAReplayOrDuringARecordingAreRefused) {
    LogCapture log;
    // No replay is set yet, so these commands must leave the time at 0 and start nothing.
    manager->Play(true);
    manager->Stop();
    manager->SetReplayTime(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Replay is not setted"));
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_EQ(manager->ReplayTime(), 0.0f);
    EXPECT_EQ(manager->ReplayLength(), 0.0f);

    auto replay = std::make_shared<Replay>();
    replay->Events.push_back({0.1f, "Gone", "Ping", std::monostate{}});
    // This object is only created further down, after SetReplay. The event still arrives, so its
    // target is looked up when the event is sent.
    replay->Events.push_back({0.2f, "Doll/spine1", "Ping", std::monostate{}});
    manager->SetReplay(replay);
    manager->SetReplay(replay);
    EXPECT_EQ(root->GetComponent<Animation>()->ClipCount(), 1) << "a new replay replaces the clip";

    manager->StartRecord(nullptr, 15, 0);
    log.Clear();
    manager->Play(true);
    manager->PlayEvent(0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't play record during recording"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't play event during recording"));
    EXPECT_FALSE(manager->IsPlaying());
    manager->StopRecord();

    Listener& heard = Child("spine1", Child("Doll"))->AddComponent<Listener>();
    log.Clear();
    manager->Play(true);
    // Twenty frames are about 0.33 s, past both events. The one with the missing target is logged
    // and does not hold up the next.
    engine.RunFrames(20, FRAME);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't play event Ping. Can't find Gone"));
    EXPECT_EQ(heard.calls, std::vector<std::string>{"Ping"});

    manager->SetReplay(nullptr);
    EXPECT_EQ(root->GetComponent<Animation>()->ClipCount(), 0);
}

TEST_F(PlaybackTest, TheDebugOverlayShowsWhetherItPlaysAndWhere) {
    Rebuild(Record());
    // The expected length is printed with two decimals from the manager's own value, because the
    // exact stop time is not fixed here.
    EXPECT_EQ(manager->DebugText(), "Is Playing: False\nPlaying time: 0.00/" + [&] {
        char t[16];
        std::snprintf(t, sizeof t, "%.2f", manager->ReplayLength());
        return std::string(t);
    }());
    manager->Play(true);
    engine.RunFrames(75, FRAME);
    // 75 frames are 1.25 s. The first 36 characters end at the slash, which leaves the total
    // length out of the comparison.
    EXPECT_EQ(manager->DebugText().substr(0, 36), "Is Playing: True\nPlaying time: 1.25/");
}

}  // namespace
}  // namespace rt::test
