// Every character in its first pose on the test ground's platform, launched at full power: it flies,
// lands, tumbles down the stairs, comes to rest; bones break, parts tint and bleed; nothing leaves
// the play plane and nothing turns into NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "ShotSupport.h"
#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/DollPose.h"

namespace rt::test {
namespace {

// One infinite or NaN component is enough to make it false, so a single bad coordinate fails the
// run's check.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The typed Load acts as the filter: a resource under "Dolls/" that yields no Doll is left out, so
// the list holds just what FullPowerRun can instantiate.
std::vector<std::string> Characters() {
    std::vector<std::string> out;
    for (const std::string& name : Resources::List("Dolls/"))
        if (Resources::Load<Doll>("Dolls/" + name)) out.push_back(name);
    return out;
}

// Written on the last lines of FullPowerRun. A run cut short by a failed ASSERT leaves both flags
// false and so counts as neither broken nor bled in the totals.
struct Outcome {
    bool broke = false, bled = false;
};

// One character's run; failures name it.
void FullPowerRun(const std::string& name, bool shots, Outcome& out) {
    SCOPED_TRACE(name);
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("DollTest"));
    // A fixed seed gives each character the same random sequence, whatever order the characters
    // run in.
    Random::InitState(11);
    Time::SetTimeScale(1);
    const std::vector<GameObject*> poses = Resources::LoadAll("Poses/NoVehicle/");
    ASSERT_FALSE(poses.empty());
    Doll* doll = Instantiate(*Resources::Load<Doll>("Dolls/" + name));
    ASSERT_NE(doll, nullptr);
    doll->SetUseSlowMo(false);  // keeps the run's length in game time plain
    doll->SetPose(*poses[0]->GetComponent<DollPose>());
    // The start point is read after these frames, so height and distance are measured from the
    // posed doll and not from where it was instantiated.
    engine.RunFrames(2, Time::kFixedDeltaTime);
    const Vector3 start = doll->TransformToFollow()->Position();
    if (shots) Shot(name + "-1-start", start + Vector3{2, 0, 0});

    int moveEnds = 0, moveStarts = 0, tintedHits = 0;
    // Game time of the latest MoveEnd, or -1 while the doll moves. MoveStart clears it, so a pause
    // on a step does not end the run: with stops at 6 s and 9 s and a start at 7 s between them,
    // the loop leaves after 11.25 s, not 8.25 s.
    float restSince = -1;
    doll->MoveEnd.Add([&] { ++moveEnds; restSince = Time::GameTime(); });
    doll->MoveStart.Add([&] { ++moveStarts; restSince = -1; });
    // The colour is compared inside the handler, so a hit counts only if the part already wears
    // the damage colour when PartHit is raised.
    doll->PartHit.Add([&](DollPart* part, int) {
        if (part->Sprite() && part->Sprite()->GetColor() == doll->DamageColor()) ++tintedHits;
    });
    ParticleSystem* blood = ParticlesManager::Get(doll->BloodParticlesName())->Particle();
    // Called after the handlers are added, so events raised by the launch itself are counted too.
    doll->StartSimulate(1);

    bool bled = false, flightShot = false;
    int impactShot = 0;
    float highest = start.y, farthest = start.x;
    const float began = Time::GameTime();
    while (Time::GameTime() - began < 30) {
        engine.RunFrames(1, Time::kFixedDeltaTime);
        // ParticleCount is what is alive now and falls back as particles die, so the flag keeps
        // the first sighting.
        bled = bled || blood->ParticleCount() > 0;
        for (const auto& [partName, part] : doll->Parts()) {
            const Transform& t = part->GetTransform();
            // Checked for each part after each step, so a failure names the part at the first bad
            // step, before the error spreads through the joints.
            ASSERT_TRUE(Finite(t.Position()) && Finite(part->Body()->Velocity())) << partName << " went NaN";
            ASSERT_LT(std::fabs(t.Position().z), 1e-4f) << partName << " left the play plane";
            const Vector3 e = t.EulerAngles();
            // DeltaAngle takes the short way round: an Euler angle of 359.995 counts as -0.005 and
            // passes, where a plain comparison with 0 would fail.
            ASSERT_TRUE(std::fabs(Mathf::DeltaAngle(0, e.x)) < 0.01f && std::fabs(Mathf::DeltaAngle(0, e.y)) < 0.01f)
                << partName << " tilted out of the plane";
        }
        const Vector3 at = doll->TransformToFollow()->Position();
        highest = std::max(highest, at.y);
        farthest = std::max(farthest, at.x);
        if (shots && !flightShot && !doll->IsGrounded() && Time::GameTime() - began > 0.3f) {
            Shot(name + "-2-flight", at, 5);
            flightShot = true;
        }
        // A few steps after the first break, when the bone is at its brightest.
        if (shots && impactShot == 0)
            for (const auto& [partName, part] : doll->Parts())
                if (part->Bone() && part->Bone()->Enabled()) impactShot = 1;
        // Zero means no bone has shown yet. The step that finds one sets 1 and raises it to 2
        // here, so the picture is taken ten steps later; the count then runs past 12 and the
        // picture is not repeated.
        if (impactShot > 0 && ++impactShot == 12) Shot(name + "-3-impact", at, 3);
        if (restSince >= 0 && Time::GameTime() - restSince > 2.25f) break;  // the end countdown would be over
    }
    const Vector3 end = doll->TransformToFollow()->Position();
    if (shots) Shot(name + "-4-rest", end);
    // This asks for one stop at any time during the run; the next check asks that the doll is
    // still at rest when the loop ends.
    EXPECT_GE(moveEnds, 1) << name << " never came to rest";
    EXPECT_GE(restSince, 0) << name << " still moving after 30 s";
    EXPECT_GT(doll->TotalAirTime(), 0.3f) << name << " never flew";
    EXPECT_GT(farthest - start.x, 3) << name << " did not go down the stairs";
    EXPECT_GT(tintedHits, 0) << name << " showed no hit";
    EXPECT_LT(highest - start.y, 15) << name << " was flung away";
    out.broke = doll->TotalBoneBreaksCount() > 0;
    out.bled = bled;
}

// A failed ASSERT in FullPowerRun returns from that function only, so the remaining characters
// still run. The flags are added up as 0 or 1.
TEST(Run, EveryCharacterLaunchedAtFullPowerTumblesAndComesToRest) {
    const bool shots = OpenShotWindow();
    const std::vector<std::string> characters = Characters();
    ASSERT_FALSE(characters.empty());
    int broke = 0, bled = 0;
    for (const std::string& name : characters) {
        Outcome o;
        FullPowerRun(name, shots, o);
        broke += o.broke;
        bled += o.bled;
    }
    // The armoured one may come through whole.
    EXPECT_GE(broke, static_cast<int>(characters.size()) - 1);
    EXPECT_GE(bled, static_cast<int>(characters.size()) - 1);
}

}  // namespace
}  // namespace rt::test
