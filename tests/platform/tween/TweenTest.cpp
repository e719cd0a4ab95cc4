/*
 * Exercises single tweens through the engine's frame loop: a tween is set up by chained calls,
 * frames of a fixed length are run, and the value and callback counts are compared with the time
 * that has passed. The tests go from timing and time scales over loops and start values to the
 * ways a tween can end early: replaced, killed, or left without its target. The last one works
 * with no engine at all.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/GameObject.h"

namespace rt {
namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, DelayThenStartFromTheValueAtThatMoment) {
    int starts = 0, completes = 0;
    ValueTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    engine.RunFrames(4, 0.1f);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(starts, 0);
    value = 4;  // moved by someone else during the delay: the tween takes it from here
    engine.RunFrames(1, 0.1f);
    EXPECT_EQ(starts, 1);
    // Half of the second from 4 to 10 gives 4 + 0.5 * 6 = 7.
    engine.RunFrames(5, 0.1f);
    EXPECT_NEAR(value, 7, 1e-4f);
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    // Frames past the end show that the callbacks fire once and that the finished tween is gone.
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhilePausedAndGameTweensWait) {
    float game = 0;
    Tween::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    const Tween unscaled = ValueTo(1, 0.5f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Unscaled);
    Time::SetTimeScale(0);
    engine.RunFrames(5, 0.05f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(game, 0);
    engine.RunFrames(5, 0.05f);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(unscaled.IsActive());
    // Slow motion slows game tweens only.
    Time::SetTimeScale(0.2f);
    // 10 * 0.05 s at scale 0.2 is 0.1 s of game time, a fifth of the 0.5 s.
    engine.RunFrames(10, 0.05f);
    EXPECT_NEAR(game, 0.2f, 1e-4f);
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceOncePerStep) {
    int updates = 0;
    ValueTo(1, 0.4f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::PhysicsStep).OnUpdate([&] {
        ++updates;
        EXPECT_TRUE(Time::InFixedStep());
    });
    // 0.05 s frames: two steps, then three (the accumulator carries the rest).
    engine.RunFrames(2, 0.05f);
    // 0.1 s in steps of 0.02 s; the value is then 5 * 0.02 / 0.4 = 0.25.
    EXPECT_EQ(updates, 5);
    EXPECT_NEAR(value, 5 * 0.02f / 0.4f, 1e-5f);
    Time::SetTimeScale(0);
    engine.RunFrames(10, 0.05f);
    EXPECT_EQ(updates, 5);
    Time::SetTimeScale(1);
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(updates, 20);  // 0.4 s is exactly 20 steps, not 21
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, EndlessYoyoGoesBackAndForth) {
    int passes = 0;
    bool completed = false;
    const Tween t = ValueTo(2, 1)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnStepComplete([&] { ++passes; })
                        .OnComplete([&] { completed = true; });
    // Frame counts add up: after 13 frames the way back is 0.3 s old, 2 - 0.6 = 1.4. The rows
    // together are 50 frames = 5 s, hence five passes, the fifth one going up to 2.
    const struct {
        int frames;
        float expected;
    } checks[] = {{5, 1.0f}, {5, 2.0f}, {3, 1.4f}, {7, 0.0f}, {5, 1.0f}, {25, 2.0f}};
    for (const auto& c : checks) {
        engine.RunFrames(c.frames, 0.1f);
        EXPECT_NEAR(value, c.expected, 1e-4f) << Time::UnscaledTime();
    }
    EXPECT_EQ(passes, 5);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, YoyoRetracesTheEaseAndRestartJumpsBack) {
    ValueTo(1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    float restart = 0;
    Tween::To([&] { return restart; }, [&](float v) { restart = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart);
    engine.RunFrames(13, 0.1f);
    EXPECT_NEAR(value, 0.49f, 1e-4f);  // 0.3 s into the way back: InQuad(0.7)
    EXPECT_NEAR(restart, 0.3f, 1e-4f);
    engine.RunFrames(7, 0.1f);
    EXPECT_EQ(value, 0);  // two passes of a yoyo end where they began
    // The third pass ends at 3 s and stays at 1, with no jump back after the last one.
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(restart, 1);
}

TEST_F(TweenTest, RelativeAndFromValues) {
    value = 1;
    ValueTo(2, 1).SetRelative().SetEase(Ease::Linear);
    engine.RunFrames(10, 0.1f);
    EXPECT_NEAR(value, 3, 1e-5f);

    // From(v) jumps to v at once and plays to the end value; From() swaps with the current value.
    float a = 5, b = 5;
    Tween::To([&] { return a; }, [&](float v) { a = v; }, 0.0f, 1.0f).From(10.0f);
    // The end is 5 + 3 = 8, which From() makes the start; the old value 5 becomes the end.
    // SetRelative() stands before From(), which acts at once.
    Tween::To([&] { return b; }, [&](float v) { b = v; }, 3.0f, 1.0f).SetRelative().From();
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 8);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);

    LogCapture log;
    ValueTo(1, 1).From(Vector2(1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another type"));
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheRunningOne) {
    GameObject* go = GameObject::Create("Target");
    // The tweens made here write the same variable; the property name and the target decide what
    // replaces what.
    const auto tweenOf = [&](const char* property, float end) {
        return Tween::To(go, property, [&] { return value; }, [&](float v) { value = v; }, end, 1.0f);
    };
    bool firstCompleted = false, firstKilled = false;
    const Tween first = tweenOf("alpha", 10).OnComplete([&] { firstCompleted = true; }).OnKill([&] { firstKilled = true; });
    engine.RunFrames(3, 0.1f);
    const Tween second = tweenOf("alpha", -10).SetEase(Ease::Linear);
    const Tween other = tweenOf("size", 0);
    const Tween nested = tweenOf("alpha.x", 0);  // nested in "alpha": replaces `second` too
    engine.RunFrames(1, 0.1f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(firstKilled);
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(nested.IsActive());
    engine.RunFrames(20, 0.1f);
    // Being replaced calls OnKill but not OnComplete.
    EXPECT_FALSE(firstCompleted);

    // Same property on another target, or replacement switched off: both run.
    Tweens::Settings().ReplaceSameProperty = false;
    const Tween x = tweenOf("alpha", 1), y = tweenOf("alpha", 2);
    GameObject* go2 = GameObject::Create("Other");
    // Back on before a frame runs, and x and y still both survive: what counts is the setting when
    // a tween is made.
    Tweens::Settings().ReplaceSameProperty = true;
    const Tween z = Tween::To(go2, "alpha", [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    engine.RunFrames(1, 0.1f);
    EXPECT_TRUE(x.IsActive());
    EXPECT_TRUE(y.IsActive());
    EXPECT_TRUE(z.IsActive());
}

TEST_F(TweenTest, TweensOfADestroyedTargetStopSilently) {
    GameObject* go = GameObject::Create("Doomed");
    int sets = 0, completes = 0, kills = 0;
    const Tween t = Tween::To(go, "p", [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f)
                        .OnComplete([&] { ++completes; })
                        .OnKill([&] { ++kills; });
    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(Tweens::IsTweening(go));
    Destroy(go);
    engine.RunFrames(1, 0.1f);  // destroyed at the end of this frame
    // Counted after the frame that destroys the target, in which the setter may still run.
    const int setsBefore = sets;
    engine.RunFrames(15, 0.1f);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completes, 0);
    // Unlike a replacement, the loss of the target does not call OnKill either.
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    GameObject* go = GameObject::Create("Target");
    float a = 0, b = 0;
    int completes = 0;
    Tween::To(go, "a", [&] { return a; }, [&](float v) { a = v; }, 5.0f, 1.0f).OnComplete([&] { ++completes; });
    Tween::To(&go->GetTransform(), "b", [&] { return b; }, [&](float v) { b = v; }, 5.0f, 1.0f);
    const Tween untouched = ValueTo(1, 1);
    engine.RunFrames(2, 0.1f);

    // Matches the target itself, so the tween on its transform is left for KillOn(), which covers
    // the transform too. With true the tween jumps to its end and completes.
    EXPECT_EQ(Tweens::Kill(go, true), 1);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_TRUE(Tweens::IsTweening(&go->GetTransform()));
    const float bNow = b;
    EXPECT_EQ(Tweens::KillOn(*go), 1);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(b, bNow);
    EXPECT_TRUE(untouched.IsPlaying());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    // A chain: each leg starts the next from its completion, on the same property.
    GameObject* go = GameObject::Create("Target");
    int legs = 0;
    std::function<void()> leg = [&] {
        // The calls with legs 1 to 3 start tweens to 1, 2 and 3; the fourth call ends the chain,
        // so value stays at 3.
        if (++legs > 3) return;
        Tween::To(go, "v", [&] { return value; }, [&](float v) { value = v; }, legs * 1.0f, 0.2f).OnComplete(leg);
    };
    leg();
    engine.RunFrames(12, 0.1f);
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(value, 3);

    // Killing itself from its update stops it there.
    int updates = 0;
    // Declared first because the callback captures it by reference; it is assigned before a frame
    // can run the callback.
    Tween self;
    self = ValueTo(10, 1).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, PauseCompleteAndKeptTweens) {
    // Auto-kill is off so that the tween can still be restarted after it completes.
    const Tween t = ValueTo(1, 1).SetEase(Ease::Linear).SetAutoKill(false);
    engine.RunFrames(3, 0.1f);
    t.Pause();
    engine.RunFrames(3, 0.1f);
    EXPECT_NEAR(value, 0.3f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off
    // Puts the start value back at once and plays again, although the tween was paused before
    // Complete().
    t.Restart();
    EXPECT_EQ(value, 0);
    engine.RunFrames(5, 0.1f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

// A plain TEST without the fixture, so no Engine is created here. Calls chained on the dropped
// tween and sequence are allowed and have no effect.
TEST(TweenWithoutEngineTest, IsDroppedAndSaysSo) {
    LogCapture log;
    float v = 0;
    const Tween t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetDelay(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_FALSE(Sequence::Create().AppendInterval(1).IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no engine"));
}

}  // namespace
}  // namespace rt
