// Impacts on body parts: sounds, tint, bone blink, blood, damage and bone-break points, tears.
#include "DollFixture.h"

#include <cstdlib>

#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace rt::test {
namespace {

// Each test starts with a weightless doll that is already simulating and with empty records, so
// whatever the panel and the recorder hold comes from the test's own hits. Impacts are fed
// straight to OnCollisionEnter, which keeps the speeds exact instead of leaving them to the
// physics.
class Damage : public DollTest {
protected:
    // The order matters: the particle effects and the controller exist before the doll does, and
    // the two records are cleared last, after the first step, so nothing from the start of the run
    // is counted. Gravity and the arrow's push are off to keep the doll from moving, and slow
    // motion is off so that a hard hit does not change the length of later steps.
    void SetUp() override {
        DollTest::SetUp();
        Instantiate(*Resources::Load("Effects/Particles"));
        MakeController();
        doll = MakeDoll({0, 10});
        for (auto& [name, part] : doll->Parts()) part->Body()->SetUseGravity(false);
        doll->ArrowEnd()->GetGameObject().SetActive(false);
        doll->SetUseSlowMo(false);
        doll->StartSimulate(0);
        Steps(1);
        panel->entries.clear();
        replay->events.clear();
    }
    // An impact on the part at the given relative speed, at one point.
    void Hit(const char* part, float speed) {
        // The numbers in these tests give a damage of 1.5 times the speed, cut to a whole number:
        // 10 gives 15, 14 gives 21 and 70 gives 105. The contact point comes back in the blood
        // text as "0.5;11;0".
        Collision c;
        c.relativeVelocity = {speed, 0, 0};
        c.contacts = {ContactPoint{{0.5f, 11, 0}}};
        doll->GetPart(part)->OnCollisionEnter(c);
    }
    // Volumes of the sounds played on the named sound object (paths start below the doll).
    std::vector<float> Played(const std::string& sound) const {
        std::vector<float> out;
        for (const auto& e : replay->events)
            if (e.method == "Play" && e.path == sound) out.push_back(std::strtof(e.parameter.c_str(), nullptr));
        return out;
    }
    // Gives the first event of that name, or null if there is none, so tests with several hits see
    // the earliest one. The pointer goes into the events vector and must not be kept across
    // another hit or a clear.
    const RecordingReplay::Entry* Event(const std::string& method) const {
        for (const auto& e : replay->events)
            if (e.method == method) return &e;
        return nullptr;
    }
    static int BloodCount() { return ParticlesManager::Get("Blood")->Particle()->ParticleCount(); }
    Doll* doll = nullptr;
};

TEST_F(Damage, SoftImpactsSoundFromSeventeenAndScoreFromTwenty) {
    // Taken before the first hit, so the check below compares with the part's real starting
    // colour.
    const Color skin = doll->GetPart(Doll::LegLU)->Sprite()->GetColor();
    Hit(Doll::LegLU, 10);  // damage 15: volume 0.09
    EXPECT_TRUE(Played("Hit").empty());
    EXPECT_TRUE(panel->entries.empty());
    EXPECT_EQ(doll->GetPart(Doll::LegLU)->Sprite()->GetColor(), skin);
    Hit(Doll::LegLU, 11.4f);  // damage 17
    ASSERT_EQ(Played("Hit").size(), 1u);
    // 17 x 0.006 = 0.102. The uncut damage of 17.1 would give 0.1026, outside the tolerance, so
    // this also checks that the damage is made whole before the volume is worked out.
    EXPECT_NEAR(Played("Hit")[0], 0.102f, 1e-4f);
    EXPECT_TRUE(panel->entries.empty());
    Hit(Doll::LegLU, 14);  // damage 21: tinted and scored, no blood
    EXPECT_EQ(doll->GetPart(Doll::LegLU)->Sprite()->GetColor(), doll->DamageColor());
    // The panel was not cleared between the three hits, so a single entry means that only the last
    // one scored.
    ASSERT_EQ(panel->entries.size(), 1u);
    EXPECT_EQ(panel->entries[0].amount, 21);
    EXPECT_EQ(panel->entries[0].type, ScoreType::Regular);
    ASSERT_NE(Event("ShowDamage"), nullptr);
    EXPECT_EQ(Event("ShowDamage")->parameter, "");
}

TEST_F(Damage, AHardImpactBreaksTheBoneAndBleeds) {
    DollPart* leg = doll->GetPart(Doll::LegLU);
    std::vector<std::pair<DollPart*, int>> reported;
    // The listener receives the regular score of 105 alone; the points for the break are not added
    // to what it is told.
    doll->PartHit.Add([&](DollPart* p, int score) { reported.emplace_back(p, score); });
    Hit(Doll::LegLU, 70);  // damage 105
    ASSERT_EQ(Played("Hit").size(), 1u);
    EXPECT_NEAR(Played("Hit")[0], 0.63f, 1e-4f);
    ASSERT_EQ(Played("Crack").size(), 1u);
    // The crack is quieter than the hit for the same damage: 105 x 0.004 = 0.42 against 105 x
    // 0.006 = 0.63.
    EXPECT_NEAR(Played("Crack")[0], 0.42f, 1e-4f);
    EXPECT_TRUE(leg->Bone()->Enabled()) << "the bone blinks";
    EXPECT_EQ(leg->Sprite()->GetColor(), doll->DamageColor());
    EXPECT_EQ(panel->Total(ScoreType::Regular), 105);
    // The first break pays twice the damage, 2 x 105 = 210.
    EXPECT_EQ(panel->Total(ScoreType::BoneBreak), 210);
    EXPECT_EQ(doll->BrokenBones().at(Doll::LegLU), 1);
    EXPECT_EQ(doll->TotalBoneBreaksCount(), 1);
    EXPECT_EQ(reported, (std::vector<std::pair<DollPart*, int>>{{leg, 105}}));
    ASSERT_NE(Event("ShowBone"), nullptr);
    // The path is the bare part name although the template nests the leg under spine1, because the
    // doll flattens its parts when it is created.
    EXPECT_EQ(Event("ShowBone")->path, "legLU");
    // 105 x 2 / 10000 of the blood effect at the contact point.
    EXPECT_EQ(Event("ShowDamage")->parameter, "0.021_0.5;11;0");
    // Rounded per contact point and not over the whole impact, so with more points the rounded
    // number is multiplied.
    const int perPoint = Mathf::RoundToInt(0.021f * static_cast<float>(ParticlesManager::Get("Blood")->EmissionCount()));
    EXPECT_EQ(BloodCount(), perPoint);

    // The second break of the same bone pays three times.
    panel->entries.clear();
    Hit(Doll::LegLU, 70);
    EXPECT_EQ(panel->Total(ScoreType::BoneBreak), 315);
    EXPECT_EQ(doll->BrokenBones().at(Doll::LegLU), 2);

    // The bone shows for one blink; the tint fades back to the skin.
    Steps(160);
    EXPECT_FALSE(leg->Bone()->Enabled());
    // Checks only that the tint has left the full damage colour, not that the skin colour is
    // exactly back.
    EXPECT_NE(leg->Sprite()->GetColor(), doll->DamageColor());
    EXPECT_TRUE(doll->IsAlive());
}

TEST_F(Damage, ADoubleWeightPartBleedsWithoutBreaking) {
    // The multiplier acts on the score and not on the damage: 40 x 1.5 = 60, then 60 x 2 = 120.
    // That score is above the 105 that broke the leg in the test before, yet no bone breaks here.
    FindFloatProperty(*doll->GetPart(Doll::ArmRU), "_damageMultiplier").set(2);
    Hit(Doll::ArmRU, 40);  // damage 60, score 120
    EXPECT_EQ(panel->Total(ScoreType::Regular), 120);
    EXPECT_EQ(panel->Total(ScoreType::BoneBreak), 0);
    EXPECT_TRUE(doll->BrokenBones().empty());
    EXPECT_EQ(Event("ShowDamage")->parameter, "0.036_0.5;11;0");
}

TEST_F(Damage, TornPartsBleedOnceAndTakeNoMoreDamage) {
    DollPart* arm = doll->GetPart(Doll::ArmLL);
    DollPart* leg = doll->GetPart(Doll::LegRL);
    ASSERT_NE(arm->TearBlood(), nullptr);
    ASSERT_NE(arm->ParentTearBlood(), nullptr);
    // A tear bleeds on both sides: one effect belongs to the torn part, the other hangs on the
    // part it was joined to, here the upper arm.
    EXPECT_EQ(arm->ParentTearBlood()->GetTransform().Parent(), &doll->GetPart(Doll::ArmLU)->GetTransform());
    // Removing the joint stands for a break by force. The doll finds out while frames run, hence
    // the steps before the checks.
    Destroy(arm->Joint());
    Steps(2);
    EXPECT_TRUE(arm->IsTeared());
    EXPECT_TRUE(arm->TearBlood()->IsPlaying());
    EXPECT_TRUE(arm->ParentTearBlood()->IsPlaying());
    EXPECT_GT(BloodCount(), 0);
    ASSERT_NE(Event("ShowTear"), nullptr);
    EXPECT_EQ(Event("ShowTear")->path, "armLL");
    Destroy(leg->Joint());
    Steps(2);
    // 75 x (n + 4): 375 for the first, 450 for the second.
    std::vector<int> tears;
    // Only the dismembering points are picked out, in the order they came. With n counting the
    // torn parts including the new one, 75 x (1 + 4) = 375 and 75 x (2 + 4) = 450. Exactly two
    // entries also shows that a tear is not paid again on later steps.
    for (const auto& e : panel->entries)
        if (e.type == ScoreType::Dismembered) tears.push_back(e.amount);
    EXPECT_EQ(tears, (std::vector<int>{375, 450}));
    EXPECT_EQ(doll->TearedParts(), (std::vector<std::string>{Doll::ArmLL, Doll::LegRL}));

    panel->entries.clear();
    replay->events.clear();
    // The same speed broke a whole leg above; on a torn part it leaves neither a score nor a
    // replay event, so not even a sound is recorded.
    Hit(Doll::ArmLL, 70);
    EXPECT_TRUE(panel->entries.empty());
    EXPECT_TRUE(replay->events.empty());
}

TEST_F(Damage, OutsideARunPartsTintButScoreNothing) {
    // This second doll is never given StartSimulate, and it stands 20 units aside, clear of the
    // running one. The controller is there, so the empty panel is the posed doll's doing and not a
    // missing receiver.
    Doll* posed = MakeDoll({20, 10});
    Collision c;
    c.relativeVelocity = {70, 0, 0};
    posed->GetPart(Doll::Head)->OnCollisionEnter(c);
    EXPECT_EQ(posed->GetPart(Doll::Head)->Sprite()->GetColor(), posed->DamageColor());
    EXPECT_TRUE(panel->entries.empty());
    EXPECT_TRUE(posed->BrokenBones().empty());
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

TEST_F(Damage, TheReplayShowsTheSameTintAndBlood) {
    DollPart* leg = doll->GetPart(Doll::LegLU);
    // The text is the share of the effect, then the contact points, parted by underscores, with
    // semicolons between coordinates. Two points must give twice the rounded count of one.
    leg->ShowDamage("0.021_0.5;11;0_1;11;0");
    EXPECT_EQ(leg->Sprite()->GetColor(), doll->DamageColor());
    const int perPoint = Mathf::RoundToInt(0.021f * static_cast<float>(ParticlesManager::Get("Blood")->EmissionCount()));
    EXPECT_EQ(BloodCount(), 2 * perPoint);
    // Without blood only the tint.
    ParticlesManager::Get("Blood")->Particle()->Clear();
    doll->GetPart(Doll::Head)->ShowDamage("");
    EXPECT_EQ(doll->GetPart(Doll::Head)->Sprite()->GetColor(), doll->DamageColor());
    EXPECT_EQ(BloodCount(), 0);
    EXPECT_TRUE(panel->entries.empty()) << "a replayed hit scores nothing";
}

}  // namespace
}  // namespace rt::test
