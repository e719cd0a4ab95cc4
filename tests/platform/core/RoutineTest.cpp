/*
 * Checks coroutine routines that a component starts and the engine resumes: timed waits under
 * different time scales, nesting, frame phases, stopping and exceptions. A routine runs at once up
 * to its first wait, and Tick then carries it on. The routines report through references to the
 * test's locals, so those locals must outlive the running routine.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rt::test {

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        engine.NewEmptyScene("Test");
        // The routines need a component to own them, since their life ends with its object's
        // activity.
        owner = &GameObject::Create("owner")->AddComponent<Probe>();
    }
    Engine engine;
    Probe* owner = nullptr;
};

// The flag is a reference kept in the coroutine frame, so the caller's variable has to stay alive
// until the routine ends or is stopped.
Routine WaitGame(float s, bool& done) {
    co_await Wait(s);
    done = true;
}
Routine WaitReal(float s, bool& done) {
    co_await WaitRealtime(s);
    done = true;
}

// Seconds of frames (0.02 s each) until the flag is raised, or -1.
float FramesUntil(Engine& e, const bool& flag, int maxFrames = 1000) {
    for (int i = 1; i <= maxFrames; ++i) {
        e.Tick(0.02f);
        // Checked after the tick, so a flag raised during the first frame gives 0.02 and not 0.
        if (flag) return i * 0.02f;
    }
    return -1;
}

TEST_F(Routines, WaitsUnderTimeScales) {
    struct Case {
        float scale;
        float expectGame;  // seconds of real frames for a 1 s game-time wait (-1: never)
        float expectReal;  // for a 1 s real-time wait
    };
    // At scale 0.2 a 0.02 s frame adds 0.004 s of game time, so one second takes 250 frames, or 5
    // s. That fits within the 400 frames allowed. At scale 0 game time stands still.
    for (const Case c : {Case{1, 1, 1}, Case{0.2f, 5, 1}, Case{0, -1, 1}}) {
        Time::SetTimeScale(c.scale);
        bool game = false, real = false;
        owner->StartRoutine(WaitGame(1, game));
        owner->StartRoutine(WaitReal(1, real));
        const float tReal = FramesUntil(engine, real, 400);
        EXPECT_NEAR(tReal, c.expectReal, 0.021f) << "scale " << c.scale;
        // Both waits run side by side, so the time already spent on the real wait counts for the
        // game wait. If that one has ended too, nothing is added.
        const float more = game ? 0 : FramesUntil(engine, game, 400);
        const float tGame = more < 0 ? -1 : tReal + more;
        if (c.expectGame < 0) {
            EXPECT_FALSE(game) << "a game-time wait never ends while paused";
        } else {
            EXPECT_NEAR(tGame, c.expectGame, 0.05f) << "scale " << c.scale;
        }
        // At scale 0 the game wait is still pending and refers to a flag local to this pass of the
        // loop, so it must be stopped before the flag goes out of scope.
        owner->StopAllRoutines();
    }
}

Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame");
    co_await NextPhysicsStep();
    log.push_back("step");
    co_await EndOfFrame();
    log.push_back("end");
}
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer");
    // Awaiting another routine starts it immediately and resumes this one when the inner one has
    // finished.
    co_await Steps(log);
    log.push_back("after");
}

TEST_F(Routines, NestedRoutinesAndPhases) {
    std::vector<std::string> log;
    owner->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin"})) << "runs at once up to the first wait";
    engine.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin", "frame"}));
    engine.Tick(0.02f);
    // The wait for a physics step, begun during the first tick, is met in the second. The end of
    // that same frame then finishes the inner routine, and the outer one continues without a
    // further tick.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "begin", "frame", "step", "end", "after"}));
}

Routine Forever(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame();
    }
}

TEST_F(Routines, StopByOwnerDeactivationAndDestruction) {
    int n = 0;
    owner->StartRoutine(Forever(n));
    engine.RunFrames(3, 0.02f);
    // One count comes from the immediate start and three from the frames.
    EXPECT_EQ(n, 4);
    owner->GetGameObject().SetActive(false);
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(n, 4);
    // Reactivation does not revive the stopped routine. A new one has to be started, which counts
    // once straight away.
    owner->GetGameObject().SetActive(true);
    EXPECT_TRUE(static_cast<bool>(owner->StartRoutine(Forever(n))));
    Destroy(&owner->GetGameObject());
    const int before = n;
    engine.RunFrames(3, 0.02f);
    // Destruction takes effect at the end of a frame, so the routine may be resumed once more
    // before it stops.
    EXPECT_LE(n, before + 1);
}

Routine Until3(int& value, bool& done) {
    co_await Until([&] { return value >= 3; });
    done = true;
}

Routine Thrower() {
    // Waiting first moves the throw into a tick, so the engine has to catch it and not the code
    // that starts the routine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Routines, UntilConditionAndFailuresStayInside) {
    int value = 0;
    bool done = false;
    owner->StartRoutine(Until3(value, done));
    LogCapture log;
    owner->StartRoutine(Thrower());
    for (int i = 0; i < 5 && !done; ++i) {
        ++value;
        engine.Tick(0.02f);
    }
    EXPECT_TRUE(done);
    // The condition is tested again each frame: the third tick sees 3 and raises the flag in the
    // same tick, which ends the loop.
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace rt::test
