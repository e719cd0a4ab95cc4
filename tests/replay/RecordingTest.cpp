// Recording: which curves each element kind makes, when keys are taken, what happens to objects
// that come and go during a run, and the events.
#include <cmath>

#include "ReplayFixture.h"
#include "gameplay/ScorePanel.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "replay/CameraReplayElement.h"
#include "replay/ReplayElement.h"
#include "replay/ReplayElement2D.h"
#include "replay/ScoreReplayElement.h"

namespace rt::test {
namespace {

// Keeps the order in which the curves were recorded, so comparing the result checks order as well
// as content. A path without curves gives an empty list.
std::vector<std::string> Properties(const Replay& r, const std::string& path) {
    std::vector<std::string> out;
    for (const ReplayCurve& c : r.Curves)
        if (c.ObjectPath == path) out.push_back(c.PropertyName);
    return out;
}

// Returns the first match or null. The pointer leads into r, so it is good only while that replay
// lives and its curve list is unchanged.
const ReplayCurve* FindCurve(const Replay& r, const std::string& path, const std::string& property) {
    for (const ReplayCurve& c : r.Curves)
        if (c.ObjectPath == path && c.PropertyName == property) return &c;
    return nullptr;
}

class RecordingTest : public ReplayFixture {};

TEST_F(RecordingTest, EachElementKindRecordsItsCurvesInOrder) {
    const std::vector<std::string> position{"localPosition.x", "localPosition.y", "localPosition.z"};
    const std::vector<std::string> color{"m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a"};
    // Glues name groups together in the order given, which must be the order an element records
    // them in.
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<std::string> rotation3d{"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
    const std::vector<std::string> scale3d{"localScale.x", "localScale.y", "localScale.z"};

    GameObject* level = Child("Level");
    Child("Plain", level)->AddComponent<ReplayElement>();
    // Differs from Plain only in having a sprite, which is what adds the four colour curves.
    GameObject* painted = Child("Painted", level);
    painted->AddComponent<SpriteRenderer>();
    painted->AddComponent<ReplayElement>();
    Child("Flat")->AddComponent<ReplayElement2D>();
    GameObject* flatPainted = Child("FlatPainted");
    flatPainted->AddComponent<SpriteRenderer>();
    flatPainted->AddComponent<ReplayElement2D>();
    // Flags cleared on the object: only what is left is recorded.
    const TemplateResult stillTemplate = TemplateLoader::LoadText(R"({"name": "Still", "components": [
        {"type": "SpriteRenderer"},
        {"type": "ReplayElement", "_recordPosition": false, "_recordScale": false, "_recordSpriteColor": false}]})",
                                                                  "Still.json");
    ASSERT_TRUE(stillTemplate.root) << stillTemplate.error;
    // The copy is given its name here because the curves are looked up by the path "Still".
    Instantiate(*stillTemplate.root, root)->SetName("Still");
    GameObject* ortho = Child("Ortho");
    ortho->AddComponent<Camera>().SetOrthographic(true);
    ortho->AddComponent<CameraReplayElement>();
    GameObject* wide = Child("Wide");
    wide->AddComponent<Camera>().SetOrthographic(true);
    wide->AddComponent<CameraReplayElement>();
    GameObject* score = Child("Score");
    score->AddComponent<ScorePanel>();
    score->AddComponent<ScoreReplayElement>();
    // Switched to perspective after creation but before the recording starts.
    wide->GetComponent<Camera>()->SetOrthographic(false);
    // An inactive object is recorded too.
    GameObject* hidden = Child("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<ReplayElement2D>();

    // No frame runs between start and stop: the set of curves is already complete when the
    // recording starts.
    manager->StartRecord(nullptr, 15, 0);
    const auto replay = manager->StopRecord();
    ASSERT_TRUE(replay);

    struct Case {
        std::string path;
        std::vector<std::string> properties;
    };
    const Case cases[] = {
        {"Level/Plain", join({position, rotation3d, scale3d})},                       // 10
        {"Level/Painted", join({position, rotation3d, scale3d, color})},              // 14
        {"Flat", join({position, {"localRotation.z", "localRotation.w"}, {"localScale.x", "localScale.y"}})},  // 7
        {"FlatPainted", join({position, {"localRotation.z", "localRotation.w"}, {"localScale.x", "localScale.y"}, color})},
        {"Still", rotation3d},
        {"Ortho", {"orthographic size"}},
        {"Wide", {"field of view"}},
        {"Score", {"_score"}},
        {"Hidden", join({position, {"localRotation.z", "localRotation.w"}, {"localScale.x", "localScale.y"}})},
    };
    for (const Case& c : cases) EXPECT_EQ(Properties(*replay, c.path), c.properties) << c.path;
    // The terms follow the table above and add up to 56. The total catches curves under paths that
    // the table does not list.
    EXPECT_EQ(replay->Curves.size(), 10u + 14 + 7 + 11 + 4 + 1 + 1 + 1 + 7);
    // Curves come in hierarchy order, parents before children.
    EXPECT_EQ(replay->Curves.front().ObjectPath, "Level/Plain");
    EXPECT_EQ(replay->Curves.back().ObjectPath, "Hidden");

    // Kinds as stored files name them, and as the animation binds them.
    EXPECT_EQ(FindCurve(*replay, "Flat", "localPosition.x")->Type.FullName, "Ragtumble.Platform.Transform");
    EXPECT_EQ(FindCurve(*replay, "Level/Painted", "m_Color.a")->Type.FullName, "Ragtumble.Platform.SpriteRenderer");
    EXPECT_EQ(FindCurve(*replay, "Ortho", "orthographic size")->Type.FullName, "Ragtumble.Platform.Camera");
    // The score element is a game type, while the three kinds above are platform components.
    EXPECT_EQ(FindCurve(*replay, "Score", "_score")->Type, TypeReference::GameType("ScoreReplayElement"));
}

// Plain TEST, because each case builds an Engine of its own and runs it at one frame length from
// 1/30 to 1/240 s.
TEST(RecordingKeys, ComeAFifteenthOfASecondApartFromTimeZeroWithTheLiveValues) {
    struct Case {
        float frame;
        // At 1/100 s a spacing of 1/15 s is 6.67 frames, so keys come 7 frames or 0.07 s apart.
        // Four seconds then hold about 57 spacings, a little over the 55 asked for.
        size_t minKeys;  // slower frames stretch the spacing to whole frames
    };
    for (const Case c : {Case{1 / 60.0f, 50}, Case{1 / 100.0f, 55}, Case{1 / 30.0f, 45}, Case{1 / 240.0f, 57}}) {
        SCOPED_TRACE(c.frame);
        Engine fresh;
        fresh.NewEmptyScene("Replay");
        GameObject* top = GameObject::Create("Root");
        auto& recorder = top->AddComponent<ReplayManager>();
        // Created beside the recorder's object under the same top, since the recorder picks up the
        // elements below it at the start.
        GameObject* mover = GameObject::Create("Mover", top);
        mover->AddComponent<Drift>();
        mover->AddComponent<ReplayElement>();
        fresh.RunFrames(3, c.frame);  // the recording starts at game time > 0
        const float start = Time::GameTime();
        recorder.StartRecord(nullptr, 15, 0);
        // Rounding matters: 4 s divided by the frame length may come out just under a whole
        // number, and cutting it off would lose a frame.
        fresh.RunFrames(static_cast<int>(std::lround(4.0f / c.frame)), c.frame);
        const auto replay = recorder.StopRecord();
        ASSERT_TRUE(replay);
        // An element without a sprite gives three position, four rotation and three scale curves.
        ASSERT_EQ(replay->Curves.size(), 10u);
        for (const ReplayCurve& curve : replay->Curves) {
            // One key at time zero and at most 60 spacings of 1/15 s fit into 4 s, which makes 61.
            ASSERT_LE(curve.Keys.size(), 61u) << curve.PropertyName;
            ASSERT_GE(curve.Keys.size(), c.minKeys) << curve.PropertyName;
            EXPECT_EQ(curve.Keys.front().Time, 0.0f);
            // The last key is the one taken at the stop; it may follow the one before closely.
            EXPECT_NEAR(curve.Keys.back().Time, 4.0f, 1e-3f);
            for (size_t i = 1; i < curve.Keys.size(); ++i) {
                const float gap = curve.Keys[i].Time - curve.Keys[i - 1].Time;
                // The gap before the last key is left out, because stopping takes a key at once
                // however recent the one before is.
                if (i + 1 < curve.Keys.size()) EXPECT_GE(gap, 1 / 15.0f - 1e-4f);
                // Holds for the last gap too, so the stop must not add a second key at the same
                // time as the one before.
                EXPECT_GT(gap, 0.0f);
                // A key can only be taken on a frame, so it may come up to one frame after it is
                // due.
                EXPECT_LE(gap, 1 / 15.0f + c.frame + 1e-4f);
            }
        }
        // Each key holds the value of its moment: the object's pose at game time start + key time.
        for (size_t i = 0; i < replay->Curves[0].Keys.size(); ++i) {
            // Curves 0 to 2 are position, 3 to 6 rotation and 7 to 9 scale, so the fixed indices
            // below depend on the recording order.
            const float t = start + replay->Curves[0].Keys[i].Time;
            EXPECT_NEAR(replay->Curves[0].Keys[i].Value, t, 1e-3f);       // localPosition.x
            EXPECT_NEAR(replay->Curves[1].Keys[i].Value, 2 * t, 1e-3f);   // localPosition.y
            EXPECT_NEAR(replay->Curves[2].Keys[i].Value, 3 * t, 1e-3f);   // localPosition.z
            // Drift turns only about z, 10 degrees per second of game time: at t = 1.5 the
            // expected turn is 15 degrees.
            const Quaternion q = Quaternion::Euler({0, 0, 10 * t});
            EXPECT_NEAR(replay->Curves[5].Keys[i].Value, q.z, 1e-3f);     // localRotation.z
            EXPECT_NEAR(replay->Curves[6].Keys[i].Value, q.w, 1e-3f);     // localRotation.w
            EXPECT_NEAR(replay->Curves[7].Keys[i].Value, 1 + t, 1e-3f);   // localScale.x
        }
    }
}

// Keys are spaced by game time, so the gaps inside the replay stay the same while they grow longer
// in real time.
TEST_F(RecordingTest, SlowMotionSlowsTheSamplingWithTheGame) {
    GameObject* mover = Child("Mover");
    mover->AddComponent<Drift>();
    mover->AddComponent<ReplayElement2D>();
    manager->StartRecord(nullptr, 15, 0);
    Run(1.0f);
    // Record time is noted on both sides of the slow stretch, so the keys that belong to it can be
    // picked out afterwards.
    const float slowStart = manager->RecordTime();
    Time::SetTimeScale(0.2f);
    engine.RunFrames(180, FRAME);  // 3 s of real time, 0.6 s of game time
    const float slowEnd = manager->RecordTime();
    Time::SetTimeScale(1);
    Run(0.5f);
    const auto replay = manager->StopRecord();
    const auto& keys = replay->Curves.front().Keys;
    size_t slowKeys = 0;
    // Starts at 1 because each gap needs the key before it.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {  // the last is the stop's
        const float gap = keys[i].Time - keys[i - 1].Time;
        EXPECT_GE(gap, 1 / 15.0f - 1e-4f);
        EXPECT_LE(gap, 1 / 15.0f + FRAME + 1e-4f);
        // The range leaves out its start and includes its end, so a key on the border is counted
        // on one side only.
        if (keys[i].Time > slowStart && keys[i].Time <= slowEnd) ++slowKeys;
    }
    // About 9 keys in 3 real seconds: a third of a second apart while the scale is 0.2.
    EXPECT_NEAR(static_cast<double>(slowKeys), 9.0, 1.0);
    // Record time runs with the game: 180 frames of 1/60 s at scale 0.2 are 0.6 s, and at 15 keys
    // a second that gives the nine above.
    EXPECT_NEAR(slowEnd - slowStart, 0.6f, 0.01f);
}

// Three changes happen at known record times: an object goes at 1 s, a sprite at 1.5 s, and a new
// object comes at 2 s. The run ends at 3 s, and each curve must stop or begin to match.
TEST_F(RecordingTest, ObjectsThatGoOrComeDuringTheRunKeepOrStartTheirCurves) {
    GameObject* doomed = Child("Doomed");
    doomed->AddComponent<ReplayElement2D>();
    GameObject* painted = Child("Painted");
    painted->AddComponent<SpriteRenderer>();
    painted->AddComponent<ReplayElement2D>();
    manager->StartRecord(nullptr, 15, 0);
    Run(1.0f);
    Destroy(doomed);
    Run(0.5f);
    // Its sprite goes, the object stays: the transform curves go on, the colour curves end.
    Destroy(painted->GetComponent<SpriteRenderer>());
    Run(0.5f);
    GameObject* spawned = Child("spawned0");
    // An element made after the start has to be handed to the recorder.
    manager->AddElement(spawned->AddComponent<ReplayElement2D>());
    Run(1.0f);
    const auto replay = manager->StopRecord();

    // Time of the last key of a curve. The curve must exist and have at least one key.
    auto last = [&](const std::string& path, const std::string& property) {
        return FindCurve(*replay, path, property)->Keys.back().Time;
    };
    // The last key may lie up to one spacing and a frame before the object went, because none is
    // taken for its removal.
    EXPECT_NEAR(last("Doomed", "localPosition.x"), 1.0f, 1 / 15.0f + FRAME);
    // No key may come later than the frame in which the object goes.
    EXPECT_LE(last("Doomed", "localPosition.x"), 1.0f + FRAME);
    // The transform curves of one object end together, so position and scale have the same number
    // of keys.
    EXPECT_EQ(FindCurve(*replay, "Doomed", "localScale.y")->Keys.size(),
              FindCurve(*replay, "Doomed", "localPosition.x")->Keys.size());
    // The sprite went at 1.5 s, so the colour stops there while the position below goes on to 3 s.
    EXPECT_NEAR(last("Painted", "m_Color.r"), 1.5f, 1 / 15.0f + FRAME);
    EXPECT_NEAR(last("Painted", "localPosition.x"), 3.0f, 1 / 15.0f + FRAME);
    const auto& spawnedKeys = FindCurve(*replay, "spawned0", "localPosition.x")->Keys;
    ASSERT_FALSE(spawnedKeys.empty());
    // Keys of a late object count from the start of the recording, not from its own creation, so
    // its curve begins at about 2 s and not at 0.
    EXPECT_GE(spawnedKeys.front().Time, 2.0f - 1e-3f);
    EXPECT_LE(spawnedKeys.front().Time, 2.0f + 1 / 15.0f + FRAME);
    EXPECT_NEAR(spawnedKeys.back().Time, 3.0f, 1 / 15.0f + FRAME);
    // Prepared order: the elements there at the start, then the one added.
    EXPECT_EQ(replay->Curves.back().ObjectPath, "spawned0");
}

// The score element and the panel sit on different objects, so the value can only come through the
// reference set in the template.
TEST_F(RecordingTest, TheScoreCurveFollowsThePanelItIsWiredTo) {
    const TemplateResult ui = TemplateLoader::LoadText(R"({"name": "UI", "children": [
        {"name": "Panel", "components": [{"type": "ScorePanel"}]},
        {"name": "Score", "components": [{"type": "ScoreReplayElement", "_scorePanel": "@Panel"}]}]})",
                                                       "UI.json");
    ASSERT_TRUE(ui.root) << ui.error;
    GameObject* copy = Instantiate(*ui.root, root);
    copy->SetName("UI");
    // The panel is taken from the copy, not from the template. The curve follows it only if
    // copying pointed the element's reference at the copy's own panel.
    ScorePanel* panel = copy->FindChild("Panel")->GetComponent<ScorePanel>();
    manager->StartRecord(nullptr, 15, 0);
    Run(0.5f);
    panel->AddScore(120, ScoreType::Air, "air", true);
    Run(0.5f);
    const auto replay = manager->StopRecord();
    const auto& keys = FindCurve(*replay, "UI/Score", "_score")->Keys;
    // One second at 15 keys a second gives about 15 keys; asking for ten leaves room for frame
    // rounding.
    ASSERT_GE(keys.size(), 10u);
    // The score jumps and does not ramp: 0 before 0.5 s and 120 from then on. The small margin
    // lets a key at 0.5 s that rounds slightly low count as after the change.
    for (const ReplayKey& k : keys) EXPECT_EQ(k.Value, k.Time < 0.5f - 1e-4f ? 0.0f : 120.0f) << k.Time;
}

TEST_F(RecordingTest, EventsAreRecordedOnlyDuringARecordingAtTheRecordTime) {
    LogCapture log;
    // Outside a recording the event is dropped with a warning; only the three added later appear
    // in the replay.
    manager->AddEvent("Doll", "SlowMo");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cant add Doll method SlowMo. Record is not started"));
    // Stopping without a recording gives null and not an empty replay.
    EXPECT_EQ(manager->StopRecord(), nullptr);

    Run(0.5f);
    manager->StartRecord(nullptr, 15, 2.0f);  // record time 0 lies 2 s back
    EXPECT_NEAR(manager->RecordTime(), 2.0f, 1e-4f);
    // Added before a frame has run, so it gets the start offset itself, 2 s, as its time.
    manager->AddEvent("Doll", "SlowMo");
    Run(0.25f);
    manager->AddEvent("Doll", "Scream", 0.8f);
    manager->AddEvent("Doll/head", "ShowDamage", "25_1;2;0");
    // Refused while recording. The run goes on with its offset of 2 s and its two earlier events,
    // as the checks after the stop show.
    manager->StartRecord(nullptr, 15, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Record is already started"));
    const auto replay = manager->StopRecord();
    ASSERT_TRUE(replay);
    EXPECT_FALSE(manager->IsRecording());
    ASSERT_EQ(replay->Events.size(), 3u);
    // The event's own time is put into the expected value, so this compares the rest exactly; the
    // time is checked with a margin on the next line.
    EXPECT_EQ(replay->Events[0], (ReplayEvent{replay->Events[0].Time, "Doll", "SlowMo", std::monostate{}}));
    EXPECT_NEAR(replay->Events[0].Time, 2.0f, 1e-4f);
    // The offset of 2 s plus the 0.25 s run in between.
    EXPECT_NEAR(replay->Events[1].Time, 2.25f, 1e-3f);
    // The parameter keeps its type: a number comes back as a float here, and the text below as a
    // string.
    EXPECT_EQ(replay->Events[1].MethodParameter, ReplayParameter(0.8f));
    EXPECT_EQ(replay->Events[2].MethodParameter, ReplayParameter(std::string("25_1;2;0")));
    EXPECT_TRUE(log.Contains("START RECORD"));
    EXPECT_TRUE(log.Contains("STOP RECORD"));
}

// The replay carries its own copy of the level, so the run can be rebuilt from the replay; picture
// and time are left out of that copy.
TEST_F(RecordingTest, ACustomLevelIsCopiedWithoutItsPictureOrTime) {
    CustomLevel level("Loop");
    level.Image = std::vector<uint8_t>{1, 2, 3};
    level.Time = DateTime::FromUnixSeconds(1700000000, DateTimeKind::Local);
    // Two default items are enough to show that the item list is copied along.
    level.LevelItemsInfo.resize(2);
    manager->StartRecord(&level, 15, 0);
    const auto custom = manager->StopRecord();
    ASSERT_TRUE(custom->CustomLevel);
    EXPECT_EQ(custom->CustomLevel->Name, "Loop");
    EXPECT_FALSE(custom->CustomLevel->Image);
    EXPECT_FALSE(custom->CustomLevel->Time.IsSet());
    EXPECT_EQ(custom->CustomLevel->LevelItemsInfo.size(), 2u);
    EXPECT_TRUE(level.Image);  // the level itself keeps its picture

    // A second recording by the same manager without a level must not bring back the level of the
    // first.
    manager->StartRecord(nullptr, 15, 0);
    EXPECT_FALSE(manager->StopRecord()->CustomLevel);
}

// These are the paths that curves and events carry. Leaving out the top name lets them be looked
// up from the root object, as the playback tests do with "Doll/spine1".
TEST_F(RecordingTest, ObjectPathsDropTheTopAncestor) {
    GameObject* saw = Child("Saw", Child("Level"));
    struct Case {
        const GameObject* object;
        std::string path;
    };
    // The top object has nothing above it to drop, so it keeps its own name; its child gives
    // "Level" and the grandchild "Level/Saw".
    for (const Case& c : {Case{root, "Root"}, Case{saw->Parent(), "Level"}, Case{saw, "Level/Saw"}})
        EXPECT_EQ(ReplayManager::GetObjectPath(*c.object), c.path);
}

}  // namespace
}  // namespace rt::test
