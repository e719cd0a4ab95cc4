/*
 * Runs sequences frame by frame and compares what they did with a timeline worked out by hand.
 * Callbacks and tweens write to the fixture's journal or to local variables, and the frame count
 * tells when. The later tests cover looping, how inner tweens are found and replaced through their
 * target, and which tweens a sequence refuses or shortens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TweenFixture.h"
#include "platform/core/GameObject.h"

namespace rt {
namespace {

// Frames of 1/8 s: every time below is exact in binary, so no event slips to a neighbouring frame.
constexpr float kFrame = 0.125f;

class SequenceTest : public TweenFixture {
protected:
    // Logs "name@frame".
    std::function<void()> Note(const std::string& name) {
        // The frame number is read when the callback fires, not when it is made.
        return [this, name] { journal.push_back(name + "@" + std::to_string(Time::FrameCount())); };
    }
    Tween Noted(const std::string& name, float duration) {
        return ValueTo(1, duration).OnStart(Note(name + "+")).OnComplete(Note(name + "-"));
    }
};

TEST_F(SequenceTest, WaitsCallbacksAndTweensFireInTimelineOrder) {
    Sequence s = Sequence::Create();
    // t1 fills 0 to 0.5 s and t2 joins it at 0; the interval then puts b at 0.5 + 0.375 = 0.875 s,
    // frame 7. The inserted c and t3 sit at fixed times and are over by 0.75 s, so the length
    // stays 0.875. Events at time 0 fire in frame 1, as does c at 0.125 s.
    s.AppendCallback(Note("a"))
        .Append(Noted("t1", 0.5f))
        .Join(Noted("t2", 0.25f))
        .AppendInterval(0.375f)
        .AppendCallback(Note("b"))
        .InsertCallback(0.125f, Note("c"))
        .Insert(0.625f, Noted("t3", 0.125f));
    s.OnStart(Note("S+")).OnComplete(Note("S-"));
    EXPECT_EQ(s.Duration(), 0.875f);
    engine.RunFrames(10, kFrame);
    const std::vector<std::string> expected = {"S+@1", "a@1",  "t1+@1", "t2+@1", "c@1", "t2-@2",
                                               "t1-@4", "t3+@5", "t3-@6", "b@7",   "S-@7"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChainMovesInWaitsAndMovesOutTheSameProperty) {
    // Wait, slide in from 200 above (switched on as it starts), stay, slide back out, switch off.
    GameObject* panel = GameObject::Create("Panel");
    Transform& t = panel->GetTransform();
    panel->SetActive(false);
    Sequence s = Sequence::Create();
    s.AppendInterval(0.5f)
        .Append(Tweens::LocalMoveY(t, 0, 0.5f).From(200.0f).SetEase(Ease::OutBack).OnStart([&] {
            panel->SetActive(true);
        }))
        .AppendInterval(1)
        .Append(Tweens::LocalMoveY(t, 200, 0.5f).SetEase(Ease::InBack))
        .AppendCallback([&] { panel->SetActive(false); });
    EXPECT_EQ(t.LocalPosition().y, 200);  // From() puts it up there at once

    // Timeline: wait to 0.5 s, in until 1, stay until 2, out until 2.5.
    const struct {
        // Frames are seconds times 8: the wait ends at 0.5 s = frame 4, the slide in at frame 8.
        int frame;
        float y;
        bool active;
    } checks[] = {{3, 200, false}, {4, 200, true}, {8, 0, true}, {16, 0, true}, {20, 200, false}};
    float lowest = 0, highest = 0;
    for (const auto& c : checks) {
        while (Time::FrameCount() < c.frame) {
            // Single frames, so that the extremes between two checks are seen as well.
            engine.RunFrames(1, kFrame);
            lowest = std::min(lowest, t.LocalPosition().y);
            highest = std::max(highest, t.LocalPosition().y);
        }
        EXPECT_NEAR(t.LocalPosition().y, c.y, 1e-3f) << "frame " << c.frame;
        EXPECT_EQ(panel->ActiveSelf(), c.active) << "frame " << c.frame;
    }
    EXPECT_LT(lowest, 0);      // the back-out overshoots below its place
    EXPECT_EQ(highest, 200);   // and the back-in dips before leaving, never past the top
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopedSequencesPingPongOrReplay) {
    float x = 0, y = 0;
    const auto build = [&](LoopType type) {
        x = y = 0;
        Sequence s = Sequence::Create();
        // The setters write to x and y of the test itself, so one sequence has to be finished
        // before build() resets them for the next.
        s.Append(Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
            .Append(Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear));
        s.SetLoops(2, type);
        return s;
    };
    const struct {
        // Frames to run since the row before. A pass lasts 1 s = 8 frames, so the second yoyo row
        // is 1.25 s in: 0.25 s into the way back, y is at 0.5 and x still at 1. At the same time
        // the restart has y back at 0 and x at 0.5.
        int frames;
        float x, y;
    } yoyo[] = {{6, 1, 0.5f}, {4, 1, 0.5f}, {4, 0.5f, 0}, {2, 0, 0}}, restart[] = {{6, 1, 0.5f}, {4, 0.5f, 0}, {6, 1, 1}};
    build(LoopType::Yoyo);
    for (const auto& c : yoyo) {
        engine.RunFrames(c.frames, kFrame);
        EXPECT_NEAR(x, c.x, 1e-5f) << "yoyo at frame " << Time::FrameCount();
        EXPECT_NEAR(y, c.y, 1e-5f) << "yoyo at frame " << Time::FrameCount();
    }
    build(LoopType::Restart);
    for (const auto& c : restart) {
        engine.RunFrames(c.frames, kFrame);
        EXPECT_NEAR(x, c.x, 1e-5f) << "restart at frame " << Time::FrameCount();
        EXPECT_NEAR(y, c.y, 1e-5f) << "restart at frame " << Time::FrameCount();
    }
}

TEST_F(SequenceTest, TargetsInsideASequenceFindIt) {
    GameObject* go = GameObject::Create("Window");
    float scale = 0, pos = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::To(go, "scale", [&] { return scale; }, [&](float v) { scale = v; }, 1.0f, 1.0f))
        .Join(Tween::To(go, "pos", [&] { return pos; }, [&](float v) { pos = v; }, 1.0f, 1.0f));
    engine.RunFrames(2, kFrame);
    EXPECT_TRUE(Tweens::IsTweening(go));

    // A new tween of one of its properties replaces the whole sequence.
    Tween::To(go, "scale", [&] { return scale; }, [&](float v) { scale = v; }, 0.0f, 1.0f);
    engine.RunFrames(1, kFrame);
    EXPECT_FALSE(s.IsActive());
    // Just the new tween is left to kill: replacing scale took pos down with the sequence.
    EXPECT_EQ(Tweens::Kill(go), 1);
    EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST_F(SequenceTest, RefusesTweensThatRunAlreadyAndEndlessOnesPlayOnce) {
    const Tween running = ValueTo(1, 1);
    engine.RunFrames(1, kFrame);
    LogCapture log;
    Sequence s = Sequence::Create();
    s.Append(running);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has not started"));
    EXPECT_EQ(s.Duration(), 0);
    EXPECT_TRUE(running.IsPlaying());

    float v = 0;
    // An endless tween would leave the sequence without an end, so it counts as one pass of 0.25
    // s, and v stays at 1 instead of going back.
    s.Append(Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "endless"));
    EXPECT_EQ(s.Duration(), 0.25f);
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(v, 1);
    s.AppendInterval(1);  // on a finished sequence: nothing happens
}

}  // namespace
}  // namespace rt
