/*
 * Checks that the engine sound's pitch follows throttle and time scale, and that unmuting restores
 * the original volume.
 */
#include <gtest/gtest.h>

#include "audio/EngineAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rt::test {

TEST(EngineAudio, PitchFollowsThrottleAndTimeScale) {
    Engine engine;
    engine.NewEmptyScene("Test");
    GameObject* go = GameObject::Create("Engine");
    AudioSource& source = go->AddComponent<AudioSource>();
    // Set before EngineAudio is added, so this is the volume it returns to after muting.
    source.SetVolume(0.6f);
    EngineAudio& sound = go->AddComponent<EngineAudio>();
    struct Case {
        float value, timeScale, pitch;
    };
    // Pitch is (1 + 4 * value) * timeScale, with value held to 0..1. So 0.5 at 0.2 gives 3 * 0.2 =
    // 0.6, 2 counts as 1, and -1 counts as 0.
    for (const Case c : {Case{0.5f, 1, 3}, Case{0.5f, 0.2f, 0.6f}, Case{0, 1, 1}, Case{1, 1, 5}, Case{2, 0.5f, 2.5f},
                         Case{-1, 1, 1}}) {
        Time::SetTimeScale(c.timeScale);
        sound.SetValue(c.value);
        engine.Tick(1.0f / 60);
        EXPECT_FLOAT_EQ(source.Pitch(), c.pitch) << c.value << " at " << c.timeScale;
    }
    Time::SetTimeScale(1);
    sound.SetIsMuted(true);
    EXPECT_EQ(source.Volume(), 0);
    sound.SetIsMuted(false);
    EXPECT_FLOAT_EQ(source.Volume(), 0.6f) << "back to its laid-out volume";
}

}  // namespace rt::test
