// A real character tumbling down steps, recorded, stored, read back and replayed on a fresh copy
// of the character: every body part ends where the run left it.
#include <filesystem>

#include "ReplayFixture.h"
#include "gameplay/Game.h"
#include "gameplay/ScorePanel.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/DataFolder.h"
#include "platform/services/ScratchFolder.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/Ground.h"
#include "replay/ReplayElement2D.h"

namespace rt::test {
namespace {

// Keeps what the run needs besides the recording fixture: the character, the ground it falls on
// and a scratch folder for the stored replay.
class DollRoundTripTest : public ReplayFixture {
protected:
    // Runs before the member data is destroyed, so the override does not outlive the folder object
    // it points to.
    void TearDown() override { DataFolder::Reset(); }
    // The character under the recording root; its template gives every part a replay element.
    Doll* Character(Vector2 at) {
        GameObject* t = Resources::Load("Dolls/Simple");
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        return Instantiate(*t, Vector3(at), Quaternion::Identity(), root)->GetComponent<Doll>();
    }
    // The platform's top is at 5, where the character starts. Eight steps follow with tops from
    // 2.4 down to -1.8, 0.6 apart, then a long floor at -2. The boxes have no parent, so they lie
    // outside the recording root.
    static void Steps() {
        auto box = [](Vector2 centre, Vector2 size) {
            GameObject* go = GameObject::Create("ground");
            go->SetLayer(Layers::NameToLayer("Ground"));
            go->GetTransform().SetPosition(Vector3(centre));
            go->AddComponent<BoxCollider>().SetSize({size.x, size.y, 4});
            go->AddComponent<Ground>();
        };
        box({-4, 2.5f}, {10, 5});
        for (int i = 0; i < 8; ++i) box({1.5f + i, 2.4f - 0.6f * i - 2.5f}, {1, 5});
        box({30, -4}, {40, 4});
    }
    ScratchFolder data;
};

TEST_F(DollRoundTripTest, TheReplayedCharacterEndsInTheRunsFinalPose) {
    DataFolder::Override(data.Path());
    Doll* doll = Character({0, 5});
    ASSERT_NE(doll, nullptr);
    Steps();
    // The play scene's hub: the character reports its effects to the recorder through it.
    GameObject* hub = GameObject::Create("Game");
    ScorePanel& panel = hub->AddComponent<ScorePanel>();
    Game& game = hub->AddComponent<Game>();
    game.SetScorePanel(&panel);
    game.SetReplayManager(manager);
    engine.RunFrames(2, Time::kFixedDeltaTime);
    manager->StartRecord(nullptr, 15, 0);
    doll->StartSimulate(0.8f);
    engine.RunFrames(250, Time::kFixedDeltaTime);  // 5 s: down the steps and to rest
    const auto recorded = manager->StopRecord();
    // Nine curves a part are three for position, z and w of the rotation, and four for colour.
    // There are none for scale, so 14 parts give 126.
    ASSERT_EQ(recorded->Curves.size(), 14u * 9) << "position, z turn and colour of each part";
    struct Pose {
        Vector3 position;
        float angle;
    };
    // Poses are copied by value under the part's name, so the comparison does not need the first
    // character once the scene is replaced.
    std::map<std::string, Pose> end;
    for (const auto& [name, part] : doll->Parts())
        end[name] = {part->GetTransform().LocalPosition(), part->GetTransform().LocalRotation().ZAngle()};
    // The character starts at x 0. Without this check one that never moved would match its replay
    // and prove nothing.
    EXPECT_GT(end.at("spine1").position.x, 2) << "the run went somewhere";

    ASSERT_FALSE(recorded->Events.empty()) << "blood, bones, screams";

    // Playback uses the copy read back from storage, so a value lost in saving or loading shows up
    // as a wrong pose.
    ASSERT_TRUE(ReplayManager::SaveReplay("Steps", *recorded, nullptr));
    const auto loaded = ReplayManager::LoadReplay("Steps");
    ASSERT_TRUE(loaded && loaded.Value());

    // The old root and manager belong to the scene being replaced. Both must be set again before
    // Character is called, since it puts the copy under root.
    engine.NewEmptyScene("Replay");
    root = GameObject::Create("Root");
    manager = &root->AddComponent<ReplayManager>();
    // This copy is never started and no ground is built, so its final pose has to come from the
    // replay.
    Doll* again = Character({0, 5});
    // Every event names a handler that its object on the rebuilt character has.
    for (const ReplayEvent& e : recorded->Events) {
        SCOPED_TRACE(e.ObjectPath + " " + e.MethodName);
        GameObject* target = root->FindChild(e.ObjectPath);
        ASSERT_NE(target, nullptr);
        // One matching handler on any component of the target is enough.
        bool handled = false;
        for (const auto& c : target->Components()) {
            HandlerList handlers;
            c->Handlers(handlers);
            for (const auto& h : handlers.Entries()) handled = handled || h.name == e.MethodName;
        }
        EXPECT_TRUE(handled);
    }
    LogCapture log;
    manager->SetReplay(loaded.Value());
    manager->Play(true);
    // 400 frames at 1/60 s are about 6.7 s, longer than the 5 s run, so playback reaches its end.
    engine.RunFrames(400, 1 / 60.0f);
    ASSERT_FALSE(manager->IsPlaying());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Can't play event"));
    for (const auto& [name, part] : again->Parts()) {
        SCOPED_TRACE(name);
        const Vector3 p = part->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, end.at(name).position.x, 0.01f);
        EXPECT_NEAR(p.y, end.at(name).position.y, 0.01f);
        EXPECT_NEAR(p.z, end.at(name).position.z, 0.01f);
        float turn = part->GetTransform().LocalRotation().ZAngle() - end.at(name).angle;
        // Angles just either side of half a turn are close: 179.8 and -179.9 differ by 359.7, and
        // the smaller of 359.7 and 0.3 is what counts.
        turn = std::fmod(std::fabs(turn), 360.0f);
        EXPECT_LT(std::min(turn, 360 - turn), 1.0f);
    }
}

}  // namespace
}  // namespace rt::test
