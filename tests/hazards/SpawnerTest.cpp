/*
 * Runs a Spawner placed high in an empty scene and looks at the children it gains. A normal run
 * picks a template for every drop at once, returns the picks as a list of indices and then creates
 * the drops over the following frames. A replay takes such a list and creates the drops straight
 * away. Both name the drops by their position in the list, which is how recorded drops and
 * replayed ones can be matched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HazardScene.h"
#include "hazards/Spawner.h"

namespace rt::test {

namespace {

class Spawners : public HazardScene {
protected:
    void SetUp() override {
        HazardScene::SetUp();
        // The templates are detached from the scene and owned by the fixture; the spawner is only
        // handed references to them.
        for (const char* name : {"Rock", "Crate", "Meteor"}) {
            auto t = GameObject::CreateDetached(name);
            t->AddComponent<Rigidbody>();
            t->AddComponent<SphereCollider>().SetRadius(0.3f);
            templates.push_back(std::move(t));
        }
    }
    Spawner& MakeSpawner(int amount, float maxDelay) {
        GameObject* go = Make("spawner", {0, 20, 0});
        Spawner& s = go->AddComponent<Spawner>();
        Set(s, "_amount", static_cast<float>(amount));
        Set(s, "_maxDelay", maxDelay);
        Set(s, "_zone.x", 6);
        Set(s, "_zone.y", 2);
        std::vector<Ref<GameObject>> refs;
        for (auto& t : templates) refs.emplace_back(t.get());
        s.SetTemplates(refs);
        return s;
    }
    static std::vector<std::string> ChildNames(const Spawner& s) {
        std::vector<std::string> names;
        for (const auto& c : s.GetGameObject().Children()) names.push_back(c->Name());
        return names;
    }
    static std::vector<std::string> Expected(int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("spawned" + std::to_string(i));
        return names;
    }
    std::vector<std::unique_ptr<GameObject>> templates;
};

}  // namespace

TEST_F(Spawners, DropsNamedInOrderFromTheChosenTemplatesInsideTheZone) {
    Spawner& s = MakeSpawner(12, 0);
    // The result holds one index into the three templates for each drop, complete before most of
    // the drops exist.
    const std::vector<int> ids = s.Spawn();
    ASSERT_EQ(ids.size(), 12u);
    for (int id : ids) EXPECT_TRUE(id >= 0 && id < 3) << id;
    // The first drop comes at once; with no wait between drops, one more each frame.
    EXPECT_EQ(ChildNames(s).size(), 1u);
    Frames(1);
    EXPECT_EQ(ChildNames(s).size(), 2u);
    // One drop from Spawn(), one from the first frame and ten from these frames make all 12.
    Frames(10);
    ASSERT_EQ(ChildNames(s), Expected(12));
    for (const auto& c : s.GetGameObject().Children()) {
        const Vector3 p = c->GetTransform().Position();
        // A zone 6 wide, centred on the spawner at x = 0, reaches 3 to either side; 0.5 is slack
        // for sideways drift.
        EXPECT_LE(std::abs(p.x), 3 + 0.5f);
        EXPECT_GT(p.y, 15);
        EXPECT_LE(c->GetComponent<Rigidbody>()->Velocity().y, 0) << "thrown downward";
    }
}

TEST_F(Spawners, SameSeedGivesTheSameSpawnRecordAndTheReplayMakesTheSameNames) {
    auto record = [&](uint32_t seed) {
        engine.NewEmptyScene("Spawn");
        game = &GameObject::Create("Game")->AddComponent<Game>();
        // Seeding comes just before the spawner is made and run, so both runs with seed 11 draw
        // the same random numbers.
        Random::InitState(seed);
        return MakeSpawner(20, 1).Spawn();
    };
    const std::vector<int> first = record(11);
    EXPECT_EQ(record(11), first);
    EXPECT_NE(record(12), first);

    engine.NewEmptyScene("Replay");
    Spawner& replay = MakeSpawner(20, 1);
    replay.SpawnForReplay(first);
    // No frame has run yet: unlike Spawn(), the replay doesn't spread its drops over time.
    ASSERT_EQ(ChildNames(replay), Expected(20));
    for (size_t i = 0; i < first.size(); ++i) {
        const GameObject& drop = *replay.GetGameObject().Children()[i];
        EXPECT_EQ(drop.GetComponent<SphereCollider>() != nullptr, true);
        EXPECT_TRUE(drop.GetComponent<Rigidbody>()->IsKinematic()) << "left to the recorded curves";
    }
}

}  // namespace rt::test
