// Hazards against the ragdoll: what each one does to body parts, to the goal and to the counters.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "HazardScene.h"
#include "gameplay/goals/Goal.h"
#include "hazards/Arrow.h"
#include "hazards/ArrowsLauncher.h"
#include "hazards/Bomb.h"
#include "hazards/BowTurrel.h"
#include "hazards/Saw.h"
#include "hazards/Wind.h"
#include "ragdoll/DollFixture.h"

namespace rt::test {

namespace {

// Writes down every event the hazards record, with or without a parameter.
class HazardRecorder final : public ReplayManager {
public:
    std::vector<std::string> events;  // path, method and "t" when it carries the recording time
    bool IsRecording() const override { return true; }
    void AddEvent(const std::string& path, const std::string& method) override { events.push_back(path + " " + method); }
    // The time is reduced to a "t" because its value depends on the frame, while the tests compare
    // whole event lists for equality.
    void AddEvent(const std::string& path, const std::string& method, float) override {
        events.push_back(path + " " + method + " t");
    }
    void AddEvent(const std::string& path, const std::string& method, const std::string& p) override {
        events.push_back(path + " " + method + " " + p);
    }
};

// Joins the ragdoll fixture with a Game, a goal and a log of hits by part name. The base set-up
// has to run first; then the counters are cleared and the controller is made, whose static
// instance the tests use as game.
class DollHits : public DollTest {
protected:
    void SetUp() override {
        DollTest::SetUp();
        HazardStats::Reset();
        MakeController();
        game = Game::Instanse;
    }
    // Every hit of every part, in order.
    void Watch(Doll& doll) {
        for (auto& [name, part] : doll.Parts()) {
            // The name is copied into the handler, since it is called long after the loop has
            // ended. Hits are kept in order of arrival, so a test can compare the whole sequence
            // for a part.
            part->Hit.Add([this, n = name](DollPart*, int score) { hits[n].push_back(score); });
        }
    }
    void SetGoal(GoalType type) {
        // The fixture owns the goal and the game is handed a bare pointer, so this member has to
        // keep the goal alive for as long as the game may use it. Progress sits in the user data
        // and is set back to 0 separately.
        goal = std::make_unique<Goal>(100, type, 10, false, "");
        game->SetGoal(goal.get());
        UserData::Instance().GoalValue.Set(0);
    }
    void Falling(Doll& doll) {
        // Hands all parts over to the physics; callers do this before they give the parts a
        // velocity.
        for (auto& [name, part] : doll.Parts()) part->Body()->SetIsKinematic(false);
    }

    ScratchPrefs prefs;
    Game* game = nullptr;
    std::unique_ptr<Goal> goal;
    std::map<std::string, std::vector<int>> hits;
};

}  // namespace

TEST_F(DollHits, BlastHurtsAPartAtItsCentreByHalfItsFallingStrength) {
    Doll* doll = MakeDoll({0, 0});
    SetField(*doll, "MinDamage", 0);  // so that the weakest steps show as hits too
    Watch(*doll);
    GameObject* go = GameObject::Create("bomb");
    go->GetTransform().SetPosition({0, 1.02f, 0});  // inside spine1
    // With gravity the bomb would drop out of spine1 during the steps, and the hits would no
    // longer be those at the centre.
    go->AddComponent<Rigidbody>().SetUseGravity(false);
    Bomb& bomb = go->AddComponent<Bomb>();
    bomb.Blow(0);
    // Eight steps cover the six fronts with some to spare, so a hit after the last front would
    // show up as an extra entry.
    Steps(8);
    // The six fronts have strengths 100, 80, 60, 40, 20 and 0, and half of each is the damage. The
    // head gets one hit fewer because the first front still has radius 0.
    EXPECT_EQ(hits["spine1"], (std::vector<int>{50, 40, 30, 20, 10, 0}));
    EXPECT_EQ(hits["head"].size(), 5u) << "0.85 away: reached from the second front on";
}

TEST_F(DollHits, SawCutsEveryStepButCountsEachNewContactOnce) {
    SetGoal(GoalType::Saws);
    GroundBox({0, -0.5f}, {40, 1});
    GameObject* blade = GameObject::Create("saw");
    blade->GetTransform().SetPosition({3, 0.6f, 0});
    blade->AddComponent<SphereCollider>().SetRadius(0.6f);
    blade->AddComponent<Saw>();
    Doll* doll = MakeDoll({0, 0});
    Watch(*doll);
    Falling(*doll);
    // The whole ragdoll slides right at one speed towards the blade at x = 3, so several parts can
    // meet it one after another.
    for (auto& [name, part] : doll->Parts()) part->Body()->SetVelocity({6, 0, 0});
    Steps(40);
    ASSERT_GT(HazardStats::Current().sawHits, 0);
    // Goal progress and the counter must grow together, by one for each new contact.
    EXPECT_EQ(UserData::Instance().GoalValue.Value(), HazardStats::Current().sawHits);
    // Only hits of 20 or more are taken for cuts, which leaves weaker knocks out of the
    // comparison. There must be more cuts than counted contacts, since a part that stays on the
    // blade is cut again without being counted again.
    int cuts = 0;
    for (const auto& [name, scores] : hits)
        for (int s : scores) cuts += s >= 20;
    EXPECT_GT(cuts, HazardStats::Current().sawHits) << "a continuing contact cuts again each step";
}

TEST_F(DollHits, ArrowInAPartDealsItsSpeedAndCountsForArrowsGoals) {
    SetGoal(GoalType::Arrows);
    Doll* doll = MakeDoll({0, 0});
    Watch(*doll);
    GameObject* go = GameObject::Create("arrow");
    // The arrow starts at the height of spine1 and 3 to its left; the half turn below points its
    // flight along +x, straight at that part.
    go->GetTransform().SetPosition({-3, 1.02f, 0});
    go->GetTransform().SetEulerAngles({0, 0, 180});
    go->SetLayer(Layers::NameToLayer("Arrows"));
    go->AddComponent<BoxCollider>().SetSize({1.2f, 0.1f, 0.1f});
    Arrow& arrow = go->AddComponent<Arrow>();
    SetField(arrow, "_speed", 30);
    SetField(arrow, "_damageMultiplier", 5);
    arrow.Shoot();
    for (int i = 0; i < 60 && arrow.IsFlying(); ++i) engine.RunFrames(1, 1.0f / 60);
    ASSERT_FALSE(arrow.IsFlying());
    // The damage is speed times multiplier, 30 * 5 = 150, and a single entry shows that an arrow
    // stuck in the part does not hurt it again.
    EXPECT_EQ(hits["spine1"], std::vector<int>{150});
    EXPECT_EQ(HazardStats::Current().arrowHits, 1);
    EXPECT_EQ(UserData::Instance().GoalValue.Value(), 1);
    ASSERT_NE(arrow.GetComponent<FixedJoint>(), nullptr);
    EXPECT_EQ(arrow.GetComponent<FixedJoint>()->ConnectedBody(), doll->GetPart(Doll::Spine1)->Body());
}

TEST_F(DollHits, TurretShootsOnlyWhileTheRagdollIsInRange) {
    struct Case {
        float distance;
        int fired;
    };
    // The template is detached and owned by the test, so the new scene made for each case does not
    // take it away.
    auto arrowTemplate = GameObject::CreateDetached("Arrow");
    arrowTemplate->AddComponent<BoxCollider>().SetSize({1.2f, 0.1f, 0.1f});
    arrowTemplate->AddComponent<Arrow>();
    for (const Case c : {Case{25, 0}, Case{6, 3}}) {
        engine.NewEmptyScene("Turret");
        // A new scene needs a new controller, and game must follow it; the old pointer belongs to
        // the scene just replaced.
        MakeController();
        game = Game::Instanse;
        Doll* doll = MakeDoll({c.distance, 0});
        game->SetDoll(doll);
        GameObject* turret = GameObject::Create("turret");
        GameObject* nock = GameObject::Create("nock", turret);
        nock->GetTransform().SetLocalPosition({0, 0.7f, 0});
        nock->GetTransform().SetLocalEulerAngles({0, 0, -90});
        BowTurrel& bow = turret->AddComponent<BowTurrel>();
        SetField(bow, "_shoots", 3);
        SetField(bow, "_shootFrequency", 0.5f);
        bow.SetArrows(arrowTemplate.get(), &nock->GetTransform());
        // One frame passes before the run start is announced, so that the turret has had a chance
        // to set itself up.
        engine.RunFrames(1, 1.0f / 60);
        game->StartDismount.Invoke();
        // 240 frames are 4 s. In range the turret stops at the three shots it was given; at a
        // distance of 25 it must not fire at all.
        engine.RunFrames(240, 1.0f / 60);
        EXPECT_EQ(bow.NextIndex(), c.fired) << c.distance;
        if (c.fired == 0) {
            const Arrow* next = bow.Arrows()[0].Get();
            ASSERT_NE(next, nullptr);
            EXPECT_FALSE(next->IsFlying());
            // The tolerance is tiny because a waiting arrow has to sit on the nock itself, not
            // merely near it.
            EXPECT_LT(Vector3::Distance(next->GetTransform().Position(), nock->GetTransform().Position()), 1e-4)
                << "kept on the nock";
        }
    }
}

TEST_F(DollHits, VolleyFiresOnceWhenABodyPartEntersItsZone) {
    auto arrowTemplate = GameObject::CreateDetached("Arrow");
    arrowTemplate->AddComponent<BoxCollider>().SetSize({1.2f, 0.1f, 0.1f});
    arrowTemplate->AddComponent<Arrow>();
    GameObject* go = GameObject::Create("launcher");
    go->GetTransform().SetPosition({0, 8, 0});
    auto& zone = go->AddComponent<BoxCollider>();
    zone.SetSize({4, 4, 1});
    // The centre is relative to the launcher at y = 8, so the zone lies around y = 2 and covers y
    // from 0 to 4 and x from -2 to 2. The ragdoll made at x = -3 begins to its left.
    zone.SetCenter({0, -6, 0});
    ArrowsLauncher& launcher = go->AddComponent<ArrowsLauncher>();
    SetField(launcher, "_arrowsCount", 4);
    SetField(launcher, "_arrowsDelay", 0.1f);
    SetField(launcher, "_arrowsAngle", 90);
    launcher.SetArrowTemplate(arrowTemplate.get());
    engine.RunFrames(1, 1.0f / 60);
    ASSERT_EQ(launcher.Arrows().size(), 4u);
    EXPECT_EQ(launcher.Arrows()[3]->GetGameObject().Name(), "arrow4");
    // The resting places are noted before anything fires, as the count of shots is worked out from
    // them.
    std::vector<Vector3> waiting;
    for (const auto& arrow : launcher.Arrows()) waiting.push_back(arrow->GetTransform().Position());
    // An arrow counts as shot once it is more than 0.5 from its resting place, so one that has
    // only just been released is not counted yet.
    auto shot = [&] {
        int n = 0;
        for (size_t i = 0; i < waiting.size(); ++i)
            n += Vector3::Distance(launcher.Arrows()[i]->GetTransform().Position(), waiting[i]) > 0.5f;
        return n;
    };
    // Half a second without a ragdoll: a volley that started on its own would show here.
    engine.RunFrames(30, 1.0f / 60);
    EXPECT_EQ(shot(), 0) << "waiting for the ragdoll";

    Doll* doll = MakeDoll({-3, 0});
    Falling(*doll);
    for (auto& [name, part] : doll->Parts()) {
        // Without gravity the parts move level through the zone at 10 units a second, instead of
        // falling on the way.
        part->Body()->SetUseGravity(false);
        part->Body()->SetVelocity({10, 0, 0});
    }
    // At 0.1 s between arrows the volley is under way but not finished after these 30 frames, so
    // the count must lie between 1 and 3; the next 30 frames bring it to 4.
    engine.RunFrames(30, 1.0f / 60);
    // The first part to enter switches the zone off, so the parts behind it cannot start a second
    // volley.
    EXPECT_FALSE(zone.Enabled()) << "armed once";
    EXPECT_GE(shot(), 1);
    EXPECT_LT(shot(), 4) << "one after another";
    engine.RunFrames(30, 1.0f / 60);
    EXPECT_EQ(shot(), 4);
}

TEST_F(DollHits, HazardsRecordTheirEffectsOnTheirPaths) {
    auto& recorder = GameObject::Find("Game")->AddComponent<HazardRecorder>();
    game->SetReplayManager(&recorder);
    // The hazards hang under Level, yet the recorded paths begin below it: "Saw" and not
    // "Level/Saw".
    GameObject* level = GameObject::Create("Level");
    GameObject* sawObject = GameObject::Create("Saw", level);
    sawObject->AddComponent<SphereCollider>().SetRadius(0.5f);
    Saw& saw = sawObject->AddComponent<Saw>();
    GameObject* bombObject = GameObject::Create("Bomb", level);
    bombObject->GetTransform().SetPosition({30, 0, 0});
    Bomb& bomb = bombObject->AddComponent<Bomb>();
    GameObject* arrowObject = GameObject::Create("arrow1", level);
    arrowObject->AddComponent<BoxCollider>();
    Arrow& arrow = arrowObject->AddComponent<Arrow>();
    engine.RunFrames(1, 1.0f / 60);
    // Whatever was recorded during the first frame is dropped, so the exact comparison below sees
    // nothing but the calls made here.
    recorder.events.clear();

    saw.PlayActive();
    saw.PlayIdle();  // held off while the cut sound has its minimum time
    bomb.Blow(0);
    arrow.Shoot();
    arrow.PlayHitSound();
    // PlayIdle is missing from the list because it was held off. Shoot leaves its trace as
    // PlayShootSound, and the arrow's sounds carry no time, unlike the events of the saw and the
    // bomb.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Saw PlayActive t", "Bomb Blow t", "arrow1 PlayShootSound",
                                                         "arrow1 PlayHitSound"}));
    // 12 frames are 0.2 s, after which the PlayIdle that was held off must appear without being
    // asked for again.
    engine.RunFrames(12, 1.0f / 60);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), "Saw PlayIdle t") << "the hum comes back once the cut has played";
}

}  // namespace rt::test
