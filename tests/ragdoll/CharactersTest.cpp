// The ten characters as the game loads them: what the ragdoll's code reads from each, in sane
// amounts, and how each one fares when launched down a flight of stairs.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DollFixture.h"
#include "ragdoll/DollPose.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/render/SpriteRenderer.h"

namespace rt::test {
namespace {

// Each name serves both as the resource path under "Dolls/" and as the name the loaded doll must
// report.
const std::vector<std::string> kCharacters = {"Simple", "Big",  "Zombie",    "Big Zombie", "Spider",
                                              "Iron",   "Bat",  "Speedster", "Deadpull",   "BlackDeath"};

// Each part and the part its hinge holds on to.
const std::map<std::string, std::string> kParents = {
    {"spine1", ""},      {"spine2", "spine1"}, {"spine3", "spine2"}, {"head", "spine3"},  {"armLU", "spine3"},
    {"armLL", "armLU"},  {"armRU", "spine3"},  {"armRL", "armRU"},   {"legLU", "spine1"}, {"legLL", "legLU"},
    {"legRU", "spine1"}, {"legRL", "legRU"},   {"footL", "legLL"},   {"footR", "legRL"}};

// Height spans the colliders from lowest to highest point; mass is the sum over the parts.
struct Figure {
    float height = 0, mass = 0;
};

class Characters : public DollTest {
protected:
    // The character alone in a new scene, still posed.
    Doll* Load(const std::string& name, Vector2 at = {0, 0}) {
        // A new scene for each load keeps the colliders of the previous character and its ground
        // out of the overlap queries and runs that follow.
        engine.NewEmptyScene(name);
        GameObject* t = Resources::Load("Dolls/" + name);
        // ASSERT macros cannot be used in a function that returns a value, so a missing character
        // is reported here and callers have to handle the null.
        EXPECT_NE(t, nullptr) << name;
        if (!t) return nullptr;
        GameObject* go = Instantiate(*t, Vector3(at), Quaternion::Identity());
        return go->GetComponent<Doll>();
    }

    static Figure Measure(const Doll& doll) {
        Figure f;
        // Starting beyond any real position lets the first part replace both values. A doll
        // without parts would get a height of about -2e9, which fails the size checks.
        float top = -1e9f, bottom = 1e9f;
        for (const auto& [name, part] : doll.Parts()) {
            f.mass += part->Body()->Mass();
            // Collider bounds are measured rather than sprites, so the height is that of the
            // physical body in its current pose.
            const Bounds b = part->GetComponent<Collider>()->GetBounds();
            top = std::max(top, b.max().y);
            bottom = std::min(bottom, b.min().y);
        }
        f.height = top - bottom;
        return f;
    }

    // A start platform with its top at y = 5 and twelve steps down to the right, all ground.
    static void Stairs() {
        GroundBox({-4, 2.5f}, {10, 5});
        // Step i has its top at 2.4 - 0.6 * i: the first lies 2.6 below the platform, the tenth at
        // -3.
        for (int i = 0; i < 12; ++i) GroundBox({1.5f + i, 2.4f - 0.6f * i - 2.5f}, {1, 5});
        // The floor's top is at -3.5 from x = 10 onwards, so the last two steps, at -3.6 and -4.2,
        // lie beneath it.
        GroundBox({40, -5.5f}, {60, 4});
    }

    // What one launch led to. tornAtLaunch is taken a few steps after the push, torn at the end of
    // the run, so damage from the push can be told from damage on the stairs.
    struct Run {
        int breaks = 0;
        std::vector<std::string> torn, tornAtLaunch;
        int regular = 0;
        bool rested = false;
    };

    Run Launch(const std::string& name, float power) {
        // Loading opens a new scene, so it has to come before the controller and the stairs are
        // made.
        Doll* doll = Load(name, {0, 5});
        // The same seed for each run, so a hard and a gentle launch of one character differ in
        // power alone.
        Random::InitState(11);
        MakeController();
        Stairs();
        Run run;
        // The default result has rested = false, so a character that failed to load also fails the
        // caller's check for rest.
        if (!doll) return run;
        Steps(2);
        doll->StartSimulate(power);
        Steps(5);
        run.tornAtLaunch = doll->TearedParts();
        bool resting = false;
        doll->MoveEnd.Add([&] { resting = true; });
        // A doll that stopped can be set moving again, so resting has to switch back.
        doll->MoveStart.Add([&] { resting = false; });
        // Up to 30 s of game time; done once it has lain still for a second.
        for (int step = 0, still = 0; step < 1500 && still < 50; ++step) {
            Steps(1);
            // Counts consecutive steps only: 30 still steps followed by a movement start again
            // from 0.
            still = resting ? still + 1 : 0;
            // Kept in the result because the counter ends with the loop; it tells a doll that
            // settled from one that ran out of time.
            run.rested = still >= 50;
        }
        run.breaks = doll->TotalBoneBreaksCount();
        run.torn = doll->TearedParts();
        run.regular = panel->Total(ScoreType::Regular);
        return run;
    }
};

TEST_F(Characters, EachHasTheFourteenPartsTheRagdollReads) {
    for (const std::string& name : kCharacters) {
        SCOPED_TRACE(name);
        Doll* doll = Load(name);
        ASSERT_NE(doll, nullptr);
        EXPECT_EQ(doll->Name(), name);
        // Together with the lookups below, which find fourteen different names, this rules out
        // extra parts.
        ASSERT_EQ(doll->Parts().size(), 14u);
        EXPECT_LT(doll->MinDamage(), doll->DamageToBrake()) << "a hit that breaks a bone must also score";
        for (const auto& [part, parent] : kParents) {
            SCOPED_TRACE(part);
            DollPart* p = doll->GetPart(part);
            // Pointers are checked with ASSERT because the lines after them dereference them;
            // plain properties use EXPECT so that one run reports several faults.
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Desc(), DescOf(part));
            EXPECT_GT(p->DamageMultiplier(), 0);
            ASSERT_NE(p->Sprite(), nullptr);
            ASSERT_NE(p->Bone(), nullptr);
            // Skin and bone need separate renderers, or making the bone blink would switch the
            // skin as well.
            EXPECT_NE(p->Sprite(), p->Bone());
            EXPECT_NE(p->Sprite()->GetSprite(), nullptr);
            EXPECT_NE(p->Bone()->GetSprite(), nullptr);
            EXPECT_FALSE(p->Bone()->Enabled()) << "bones show only while they blink";
            ASSERT_NE(p->Body(), nullptr);
            EXPECT_TRUE(p->Body()->IsKinematic()) << "posed until the launch";
            ASSERT_NE(p->GetComponent<Collider>(), nullptr);
            HingeJoint* joint = p->Joint();
            // Only spine1 has no parent: it is the root that the other parts hang from, so it must
            // have no hinge and the joint checks are skipped.
            if (parent.empty()) {
                EXPECT_EQ(joint, nullptr);
                continue;
            }
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(joint->ConnectedBody(), doll->GetPart(parent)->Body());
            EXPECT_TRUE(joint->UseLimits());
            // The standing pose lies inside what the joint allows, and no joint turns all the way.
            EXPECT_LE(joint->Limits().min, 0);
            EXPECT_GE(joint->Limits().max, 0);
            EXPECT_LT(joint->Limits().max - joint->Limits().min, 300);
            // The hinge sits where the two parts meet.
            const Vector3 hinge = p->GetTransform().TransformPoint(joint->Anchor());
            for (DollPart* side : {p, doll->GetPart(parent)}) {
                Bounds b = side->GetComponent<Collider>()->GetBounds();
                // The local copy is grown by 0.03 on each side, so a hinge just past an edge still
                // counts: a part ending at y = 1.00 accepts one at 1.02.
                b.extents = b.extents + Vector3(0.03f, 0.03f, 0.03f);
                EXPECT_TRUE(b.Contains(hinge)) << side->Name();
            }
        }
        const Figure f = Measure(*doll);
        // Broad limits that catch a part with a missing or wildly wrong mass, whatever the
        // character's build.
        EXPECT_GT(f.mass, 20);
        EXPECT_LT(f.mass, 90);
        for (const auto& [part, ref] : doll->Parts())
            EXPECT_LE(ref->Body()->Mass(), doll->GetPart("spine1")->Body()->Mass()) << part << ": spine1 carries the most";
    }
}

TEST_F(Characters, TheLaunchArrowTouchesTheTrunkAlone) {
    // The push is shared by every collider at the arrow's tip: a hand there would take a trunk's share.
    for (const std::string& name : kCharacters) {
        SCOPED_TRACE(name);
        Doll* doll = Load(name, {0, 5});
        ASSERT_NE(doll, nullptr);
        ASSERT_NE(doll->ArrowEnd(), nullptr);
        ASSERT_NE(doll->ArrowStart(), nullptr);
        const Vector3 push = doll->ArrowEnd()->Position() - doll->ArrowStart()->Position();
        EXPECT_GT(push.x, 0) << "forward";
        EXPECT_GT(push.y, 0) << "and up";
        const std::vector<Collider*> touched = Physics::OverlapSphere(doll->ArrowEnd()->Position(), 0.1f);
        // Must be fatal, since the next line reads the first element.
        ASSERT_EQ(touched.size(), 1u);
        EXPECT_EQ(touched[0]->AttachedRigidbody(), doll->GetPart("spine1")->Body());
    }
}

TEST_F(Characters, InEveryStoredPoseTheArrowTouchesTheTrunkAlone) {
    // A limb at the tip takes as big a share of the push as the trunk and is torn off at the start.
    const std::vector<GameObject*> poses = Resources::LoadAll("Poses/NoVehicle/");
    // With no poses the loops below would check nothing and the test would pass.
    ASSERT_FALSE(poses.empty());
    for (const std::string& name : kCharacters) {
        for (GameObject* p : poses) {
            SCOPED_TRACE(name + " in " + p->Name());
            // Loaded again for each pose, so no pose is applied on top of the one before.
            Doll* doll = Load(name, {0, 5});
            ASSERT_NE(doll, nullptr);
            doll->SetPose(*p->GetComponent<DollPose>());
            // A pose may switch the arrow off; its tip is then not checked.
            if (!doll->ArrowEnd()->GetGameObject().ActiveSelf()) continue;
            // Names are collected instead of a count, so a failure shows which limb is in the way.
            // Colliders on child objects count for the part above them, and those that belong to
            // no part are ignored.
            std::vector<std::string> parts;
            for (Collider* c : Physics::OverlapSphere(doll->ArrowEnd()->Position(), 0.1f))
                if (auto* part = c->GetGameObject().GetComponentInParent<DollPart>()) parts.push_back(part->GetGameObject().Name());
            EXPECT_EQ(parts, std::vector<std::string>{"spine1"});
        }
    }
}

TEST_F(Characters, SizesMassesAndToughnessFollowTheirNames) {
    std::map<std::string, Figure> figures;
    std::map<std::string, float> heaviestWeight;
    for (const std::string& name : kCharacters) {
        Doll* doll = Load(name);
        ASSERT_NE(doll, nullptr);
        figures[name] = Measure(*doll);
        float weight = 0;
        // Keeping the largest multiplier means that a result below 1 holds for all parts of the
        // character, as the check on Iron needs.
        for (const auto& [part, ref] : doll->Parts()) weight = std::max(weight, ref->DamageMultiplier());
        heaviestWeight[name] = weight;
    }
    // Simple is the yardstick for the others. The names used with [] must be in kCharacters,
    // because a misspelt one would add an empty figure instead of failing at the lookup.
    const Figure simple = figures["Simple"];
    EXPECT_NEAR(simple.height, 1.8f, 0.1f);
    for (const char* big : {"Big", "Big Zombie"}) {
        SCOPED_TRACE(big);
        // For a Simple of exactly 1.8 the big ones must stand between 2.34 and 2.7.
        EXPECT_GE(figures[big].height, 1.3f * simple.height);
        EXPECT_LE(figures[big].height, 1.5f * simple.height);
        EXPECT_GE(figures[big].mass, 1.3f * simple.mass);
    }
    EXPECT_LT(figures["Speedster"].mass, 0.8f * simple.mass);
    EXPECT_LT(heaviestWeight["Iron"], 1) << "the iron suit takes less damage";
    for (const std::string& name : kCharacters)
        if (name != "Iron") EXPECT_GT(heaviestWeight[name], heaviestWeight["Iron"]) << name;
}

TEST_F(Characters, AHardLaunchDownStairsBreaksBonesAndAGentleOneMostlyDoesNot) {
    int breakingHard = 0, breakingGently = 0;
    for (const std::string& name : kCharacters) {
        SCOPED_TRACE(name);
        const Run hard = Launch(name, 1);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(hard.tornAtLaunch.empty()) << "the push alone tore " << hard.tornAtLaunch.front();
        EXPECT_TRUE(hard.rested) << "it comes to rest within 30 s";
        EXPECT_GT(hard.regular, 0) << "the hits score";
        // Adds 1 for a character with any break, however many bones broke.
        breakingHard += hard.breaks > 0;

        const Run gentle = Launch(name, 0.1f);
        EXPECT_TRUE(gentle.torn.empty()) << "a gentle run tears nothing";
        EXPECT_TRUE(gentle.rested);
        // Equality is allowed, since a character may break nothing in either run.
        EXPECT_LE(gentle.breaks, hard.breaks);
        breakingGently += gentle.breaks > 0;
    }
    // Both thresholds assume ten characters and leave room for two exceptions; they need adjusting
    // when kCharacters changes.
    EXPECT_GE(breakingHard, 8) << "of ten, at full power";
    EXPECT_LE(breakingGently, 2) << "of ten, at a tenth of the power";
}

}  // namespace
}  // namespace rt::test
