#pragma once
// The clocks of the running engine. Game time follows the time scale (0 stops it and physics);
// unscaled time is frame time without the scale; real time is the wall clock since start.
#include <cstdint>

namespace rt {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest stretch of game time one frame may cover; longer frames lose time instead of
    // running a burst of physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Inside a physics step: the step's time and length; elsewhere: the frame's.
    static float GameTime();
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float RealTime();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float FixedTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace rt
