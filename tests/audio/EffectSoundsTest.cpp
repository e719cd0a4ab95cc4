// Sound effects: pitch follows the time scale, the sound setting switches sources off at creation,
// random clips are recorded for replays, and impacts sound by their speed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/App.h"
#include "audio/HitAudio.h"
#include "gameplay/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "ragdoll/DollPart.h"
#include "replay/ReplayManager.h"

namespace rt {
namespace {

// Takes the place of the replay manager and keeps the "Play" events as pairs of object path and
// volume scale. It reports that it is recording, so that effects send their events to it.
class Recorder final : public ReplayManager {
public:
    std::vector<std::pair<std::string, float>> plays;
    bool IsRecording() const override { return true; }
    void AddEvent(const std::string& path, const std::string& method, const std::string& parameter) override {
        if (method == "Play") plays.emplace_back(path, std::strtof(parameter.c_str(), nullptr));
    }
};

// Gives each test an empty scene with a Game that holds the recorder. Time scale and sound setting
// are shared between tests, so they are set before and restored after each one.
class EffectSounds : public ::testing::Test {
protected:
    void SetUp() override {
        engine.NewEmptyScene("Sounds");
        Time::SetTimeScale(1);
        // Has to be on before an effect is made, because a source takes the setting at creation.
        App::UserData().Sound.Set(true);
        GameObject* go = GameObject::Create("Game");
        recorder = &go->AddComponent<Recorder>();
        go->AddComponent<Game>().SetReplayManager(recorder);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        App::UserData().Sound.Set(true);
    }
    template <class T>
    static T& Effect(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        // With play on awake off, a sound comes only from the effect under test.
        go->AddComponent<AudioSource>().SetPlayOnAwake(false);
        T& effect = go->AddComponent<T>();
        // A single clip, so the random choice has one possible outcome.
        effect.Clips.emplace_back();
        effect.Clips.back().Load("Sounds/Coin");
        return effect;
    }
    Engine engine;
    Recorder* recorder = nullptr;
};

TEST_F(EffectSounds, PitchFollowsTheTimeScale) {
    RandomAudio& effect = Effect<RandomAudio>("Hum");
    effect.Pitch = 1.5f;
    // Expected pitches are 1.5, 0.3 and 0.015, so even extreme slow motion is not held at a
    // minimum.
    for (const float scale : {1.0f, 0.2f, 0.01f}) {
        Time::SetTimeScale(scale);
        // The pitch is refreshed by a frame, not by the change of scale itself.
        engine.RunFrames(1);
        EXPECT_FLOAT_EQ(effect.Audio()->Pitch(), 1.5f * scale) << scale;
    }
}

TEST_F(EffectSounds, SoundOffSwitchesSourcesMadeAfterwards) {
    // Made while sound is on, to show that a later change leaves existing sources alone.
    RandomAudio& before = Effect<RandomAudio>("Before");
    App::UserData().Sound.Set(false);
    RandomAudio& after = Effect<RandomAudio>("After");
    EXPECT_TRUE(before.Audio()->Enabled());
    EXPECT_FALSE(after.Audio()->Enabled());
}

TEST_F(EffectSounds, ImpactsSoundFromTenAndScaleByThirty) {
    HitAudio& hit = Effect<HitAudio>("Crate");
    engine.RunFrames(1);
    struct Case {
        float speed;
        bool plays;
        float scale;
    };
    // Not capped above: a hit at 60 plays twice as loud as the clip.
    for (const Case c : {Case{9.9f, false, 0}, Case{10, true, 1.0f / 3}, Case{60, true, 2}}) {
        // Emptied for each case, so the size below counts this hit alone.
        recorder->plays.clear();
        Collision contact;
        contact.relativeVelocity = {0, -c.speed, 0};
        hit.OnCollisionEnter(contact);
        // Has to stop the test on a mismatch, because plays[0] is read below.
        ASSERT_EQ(recorder->plays.size(), c.plays ? 1u : 0u) << c.speed;
        if (!c.plays) continue;
        // The object has no parent, so its path is just its name.
        EXPECT_EQ(recorder->plays[0].first, "Crate");
        EXPECT_NEAR(recorder->plays[0].second, c.scale, 1e-5f) << c.speed;
        EXPECT_GE(hit.Audio()->OneShotCount(), 1) << "and it is heard";
    }
}

TEST_F(EffectSounds, BodyPartsMakeTheirOwnImpactSounds) {
    HitAudio& hit = Effect<HitAudio>("Crate");
    GameObject* part = GameObject::Create("armLU");
    part->AddComponent<DollPart>();
    Collision contact;
    contact.gameObject = part;
    // A speed of 40 is well above the threshold of 10, so the silence comes from the DollPart on
    // the other object.
    contact.relativeVelocity = {0, -40, 0};
    hit.OnCollisionEnter(contact);
    EXPECT_TRUE(recorder->plays.empty());
}

}  // namespace
}  // namespace rt
