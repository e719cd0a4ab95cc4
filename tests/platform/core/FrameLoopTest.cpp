/*
 * Checks which component hooks the engine calls, in what order and in which frame. Probe
 * components write each hook they receive to a shared journal under their label; the tests run
 * frames of chosen length and then read back one label's entries. The journal outlives a single
 * test, so the fixture clears it first, and tests clear it again to look at a later stretch alone.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace rt::test {

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        engine.NewEmptyScene("Test");
    }
    // The label names both the object and its journal entries, so two probes with one label would
    // be read as one.
    Probe& Make(const std::string& label, GameObject* parent = nullptr) {
        return GameObject::Create(label, parent)->AddComponent<Probe>(label);
    }
    Engine engine;
};

TEST_F(FrameLoop, HookOrderWithinOneFrame) {
    Make("a");
    // Both hooks have run before any frame, from adding the component alone.
    EXPECT_EQ(EntriesOf("a"), (std::vector<std::string>{"Awake", "OnEnable"}));
    engine.Tick(0.02f);  // exactly one physics step
    EXPECT_EQ(EntriesOf("a"),
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

// Only the per-frame hooks a type overrides are called; a subclass made without its own
// RT_COMPONENT (a test double) keeps every hook it adds.
class LateOnly : public Component {
    RT_COMPONENT(LateOnly)
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
// Has no RT_COMPONENT of its own, so the engine cannot tell which hooks it adds to those of
// LateOnly.
class LateAndStep final : public LateOnly {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(FrameLoop, EachTypeGetsTheFrameHooksItOverrides) {
    GameObject* go = GameObject::Create("hooks");
    auto& late = go->AddComponent<LateOnly>();
    auto& both = go->AddComponent<LateAndStep>();
    EXPECT_EQ(late.FrameHooks(), Component::kHookLateUpdate);
    // The answer is every hook, even Update, which this class does not override. Reporting only
    // what LateOnly overrides would lose FixedUpdate and leave steps at 0.
    EXPECT_EQ(both.FrameHooks(), Component::kAllFrameHooks);
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(late.late, 3);
    EXPECT_EQ(both.late, 3);
    EXPECT_EQ(both.steps, 3);
}

TEST_F(FrameLoop, ObjectsMadeDuringUpdateStartOnTheNextFrame) {
    Probe& maker = Make("maker");
    bool made = false;
    maker.onUpdate = [&](Probe&) {
        // The callback runs in the second frame too; a second "late" would mix its entries with
        // the first one's.
        if (made) return;
        made = true;
        Make("late");
    };
    engine.Tick(0.01f);  // no physics step this frame
    EXPECT_EQ(EntriesOf("late"), (std::vector<std::string>{"Awake", "OnEnable"}))
        << "made during Update: awake at once, no Update or LateUpdate in the same frame";
    // The two frames of 0.01 s add up to one 0.02 s physics step, which is why FixedUpdate appears
    // now, after Start.
    engine.Tick(0.01f);
    EXPECT_EQ(EntriesOf("late"),
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(FrameLoop, InactiveObjectsGetNoHooks) {
    GameObject* parent = GameObject::Create("parent");
    // Switched off before the child is made, so the child begins life inactive and its Awake has
    // to wait.
    parent->SetActive(false);
    Make("child", parent);
    engine.RunFrames(3, 0.02f);
    EXPECT_TRUE(EntriesOf("child").empty()) << "not even Awake while the parent is off";
    parent->SetActive(true);
    EXPECT_EQ(EntriesOf("child"), (std::vector<std::string>{"Awake", "OnEnable"}));
    engine.Tick(0.02f);
    Journal().clear();
    parent->SetActive(false);
    EXPECT_EQ(EntriesOf("child"), (std::vector<std::string>{"OnDisable"}));
    engine.RunFrames(3, 0.02f);
    // Still a single entry: the hook marks the change and does not repeat while the object stays
    // off.
    EXPECT_EQ(EntriesOf("child"), (std::vector<std::string>{"OnDisable"}));

    Probe& d = Make("disabled");
    d.SetEnabled(false);
    // Drops the entries from creation and disabling, so that only the two frames below count.
    Journal().clear();
    engine.RunFrames(2, 0.02f);
    EXPECT_TRUE(EntriesOf("disabled").empty());
}

TEST_F(FrameLoop, DestroyTakesEffectAtTheEndOfTheFrame) {
    Probe& victim = Make("victim");
    Probe& killer = Make("killer");
    engine.Tick(0.02f);
    Journal().clear();
    killer.onUpdate = [&](Probe&) {
        // The callback holds a plain reference to victim, which is gone after the next tick, so no
        // further frame may run with it in place.
        if (!victim.IsDestroyPending()) Destroy(&victim.GetGameObject());
    };
    Ref<GameObject> ref(&victim.GetGameObject());
    engine.Tick(0.02f);
    // The weak reference turns false once the object is really gone, which has happened by the end
    // of the tick.
    EXPECT_FALSE(ref);
    const auto v = EntriesOf("victim");
    // Whatever ran before the destroy this frame stays; after it, only the goodbyes.
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[v.size() - 2], "OnDisable");
    EXPECT_EQ(v.back(), "OnDestroy");
    // LateUpdate comes after the Update that destroys the victim, so it must be missing, whichever
    // of the two probes updated first.
    EXPECT_EQ(std::count(v.begin(), v.end(), "LateUpdate"), 0) << "no hooks once the destroy is pending";
}

TEST_F(FrameLoop, PhysicsStepsFollowScaledTime) {
    Make("s");
    // Counts the steps since the journal was last cleared.
    auto steps = [] {
        auto e = EntriesOf("s");
        return std::count(e.begin(), e.end(), "FixedUpdate");
    };
    engine.RunFrames(50, 0.02f);  // 1 s
    EXPECT_EQ(steps(), 50);
    Journal().clear();
    Time::SetTimeScale(0.2f);
    engine.RunFrames(50, 0.02f);
    // One second at scale 0.2 is 0.2 s of game time, or ten steps of 0.02 s.
    EXPECT_EQ(steps(), 10);
    Journal().clear();
    Time::SetTimeScale(0);
    const float before = Time::GameTime();
    engine.RunFrames(50, 0.02f);
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(Time::GameTime(), before);
    // Three runs of one second each count in full here, whatever the scale; the margin covers
    // float rounding.
    EXPECT_GT(Time::UnscaledTime(), 2.9f);
}

TEST_F(FrameLoop, ALongFrameRunsAtMostItsShareOfSteps) {
    Make("s");
    engine.Tick(5.0f);
    auto e = EntriesOf("s");
    // Without a cap, 5 s would take 250 steps of 0.02 s in this one frame.
    EXPECT_LE(std::count(e.begin(), e.end(), "FixedUpdate"), 17);
}

}  // namespace rt::test
